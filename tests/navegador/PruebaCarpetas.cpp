// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns, drives from a mount table, the drive of a path.
#include "picture/Carpetas.h"

#include <gtest/gtest.h>

namespace tes {
namespace {

// A star may match nothing, as with .jpg. A semicolon separates alternative patterns, a question
// mark stands for exactly one character, and letter case is ignored, even in a name with a
// non-ASCII letter.
TEST(Carpetas, PatronSinDistinguirMayusculas)
{
    struct Caso { const char* nombre; const char* patron; bool coincide; };
    const Caso casos[] = {
        {"a.jpg", "*.jpg", true},   {"A.JPG", "*.jpg", true},     {"foto.JpG", "*.jpg", true},
        {"a.jpeg", "*.jpg", false}, {"a.jpg.png", "*.jpg", false}, {"jpg", "*.jpg", false},
        {".jpg", "*.jpg", true},    {"a.png", "*.jpg;*.png", true}, {"ab.jpg", "a?.jpg", true},
        {"abc.jpg", "a?.jpg", false}, {"año.JPG", "*.jpg", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(coincidePatron(c.nombre, c.patron), c.coincide) << c.nombre << " ~ " << c.patron;
}

TEST(Carpetas, UnidadesDeUnaTablaDeMontajes)
{
    // The sysfs, proc, tmpfs and squashfs lines are absent from the result, and \040 in a mount
    // point becomes a space. The root comes first, then the home folder given as the second
    // argument, then the rest in table order.
    const std::string tabla = "sysfs /sys sysfs rw 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "/dev/sda2 / ext4 rw 0 0\n"
                              "/dev/sda1 /boot/efi vfat rw 0 0\n"
                              "tmpfs /run tmpfs rw 0 0\n"
                              "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
                              "/dev/sdb1 /media/ana/MI\\040USB vfat rw 0 0\n"
                              "/dev/sdc1 /run/media/ana/CAMARA exfat rw 0 0\n"
                              "servidor:/fotos /mnt/fotos nfs rw 0 0\n"
                              "/dev/sda3 /home ext4 rw 0 0\n";
    EXPECT_EQ(unidadesDeMontajes(tabla, "/home/ana"),
              (std::vector<std::string>{"/", "/home/ana", "/boot/efi", "/media/ana/MI USB", "/run/media/ana/CAMARA",
                                        "/mnt/fotos", "/home"}));
}

TEST(Carpetas, LaUnidadDeUnaRutaEsLaMasLarga)
{
    const std::vector<std::string> u{"/", "/home/ana", "/media/ana/USB"};
    // The match goes by whole path components, so /home/anabel is not under /home/ana and falls
    // back to /. A path equal to a drive is its own drive.
    EXPECT_EQ(unidadDe("/home/ana/Fotos", u), "/home/ana");
    EXPECT_EQ(unidadDe("/home/anabel", u), "/");
    EXPECT_EQ(unidadDe("/media/ana/USB", u), "/media/ana/USB");
    EXPECT_EQ(unidadDe("/etc", u), "/");
    // Ancestors run from the root down and include the path itself.
    EXPECT_EQ(antepasadosDe("/home/ana/Fotos"), (std::vector<std::string>{"/", "/home", "/home/ana", "/home/ana/Fotos"}));
}

} // namespace
} // namespace tes
