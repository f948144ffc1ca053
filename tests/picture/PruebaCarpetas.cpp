// SPDX-License-Identifier: GPL-3.0-or-later
// Patterns, drives from a mount table, the drive of a path.
#include "platform/Carpetas.h"
#include "platform/RevisionJPEG.h"

#include <gtest/gtest.h>

namespace tes {
namespace {

// coincidePatron ignores case, matches the whole name, and takes alternatives split by ';'. '*'
// may match nothing, so ".jpg" matches while "jpg" does not, since the dot is literal. '?' stands
// for exactly one character, so "a?.jpg" takes "ab.jpg" but not "abc.jpg". A non-ASCII prefix such
// as "año" does not stop a match.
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
    // Each line has the source, the mount point and the type. The pseudo filesystems and the
    // read-only loop mount are left out of the expected list. The space escape in the USB mount
    // point comes back as a plain space.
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
    // The result is "/" first, then the home folder passed in, then the remaining kept mounts in
    // table order. "/home" is kept even though the home folder lies under it.
    EXPECT_EQ(unidadesDeMontajes(tabla, "/home/ana"),
              (std::vector<std::string>{"/", "/home/ana", "/boot/efi", "/media/ana/MI USB", "/run/media/ana/CAMARA",
                                        "/mnt/fotos", "/home"}));
}

TEST(Carpetas, LaUnidadDeUnaRutaEsLaMasLarga)
{
    // unidadDe picks the longest listed prefix that ends at a path component boundary.
    const std::vector<std::string> u{"/", "/home/ana", "/media/ana/USB"};
    EXPECT_EQ(unidadDe("/home/ana/Fotos", u), "/home/ana");
    // "/home/anabel" shares its first characters with "/home/ana" but not a whole component, so it
    // falls back to "/".
    EXPECT_EQ(unidadDe("/home/anabel", u), "/");
    EXPECT_EQ(unidadDe("/media/ana/USB", u), "/media/ana/USB");
    EXPECT_EQ(unidadDe("/etc", u), "/");
    // antepasadosDe lists the root first, then each deeper folder, and ends with the path itself.
    EXPECT_EQ(antepasadosDe("/home/ana/Fotos"), (std::vector<std::string>{"/", "/home", "/home/ana", "/home/ana/Fotos"}));
}

TEST(Carpetas, UnNombreSeMuestraLegibleSeaCualSeaSuCodificacion)
{
    struct Caso { const char* bytes; const char* texto; };
    // Valid UTF-8 sequences, including four-byte ones, pass through unchanged. Any byte that is
    // not part of a valid sequence is read as Latin-1 and becomes two UTF-8 bytes, even beside
    // valid text in the same name.
    const Caso casos[] = {
        {"foto.jpg", "foto.jpg"},
        {"a\xc3\xb1o.jpg", "a\xc3\xb1o.jpg"},                      // UTF-8 stays
        {"foto\xe9.jpg", "foto\xc3\xa9.jpg"},                       // Latin-1 é
        {"\xc1lbum/ni\xf1o", "\xc3\x81lbum/ni\xc3\xb1o"},            // a Latin-1 path
        {"\xc3\xa9 y \xe9", "\xc3\xa9 y \xc3\xa9"},                  // both in one name
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                            // an overlong '/' is two bytes
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},                // a surrogate is three
        {"fin\xe2\x82", "fin\xc3\xa2\xc2\x82"},                      // a sequence cut short
        {"\xf0\x9f\x93\xb7", "\xf0\x9f\x93\xb7"},                    // a four-byte character stays
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nombreLegible(c.bytes), c.texto) << c.bytes;
}

TEST(RevisionJPEG, ElRecorridoCuentaBarridosYLlegaAlFinPeseALaCola)
{
    const std::string inicio("\xFF\xD8\xFF\xC2\x00\x04\x08\x00", 8);
    const std::string barrido("\xFF\xDA\x00\x03\x01" "datos\xFF\x00mas\xFF\xD3sigue", 22);
    const std::string fin("\xFF\xD9", 2);
    // A Huffman table (C4, inside the range of frame codes) before a
    // baseline frame header of 600 x 300, then a second frame that does not
    // count.
    const std::string tabla("\xFF\xC4\x00\x07\x00\x09\x12\x0C\x22", 9);
    const std::string marco("\xFF\xD8\xFF\xC0\x00\x0B\x08\x01\x2C\x02\x58\x01\x01\x11\x00", 15);
    const std::string otro("\xFF\xC0\x00\x0B\x08\x00\x10\x00\x20\x01\x01\x11\x00", 13);
    struct Caso { const char* nombre; std::string datos; int barridos; bool llegaAlFin; int ancho; int alto; };
    // "con cola" puts bytes after the end marker that look like a scan start, and still counts one
    // scan. "cortado en un barrido" keeps only the first 9 bytes of the second scan, yet that scan
    // still counts. "primer cuadro sin anchura" zeroes two bytes of the first frame header: the
    // width reads 0, the height stays 300, and the second frame still does not supply a size.
    const Caso casos[] = {
        {"entero", inicio + barrido + barrido + fin, 2, true, 0, 0},
        {"con cola", inicio + barrido + fin + std::string("\0\0\0\x18" "ftyp\xFF\xDA\xFF", 11), 1, true, 0, 0},
        {"cortado en un barrido", inicio + barrido + barrido.substr(0, 9), 2, false, 0, 0},
        {"cortado en una cabecera", inicio.substr(0, 6), 0, false, 0, 0},
        {"sin fin", inicio + barrido, 1, false, 0, 0},
        {"relleno antes de un marcador", inicio + barrido + "\xFF\xFF\xFF" + fin, 1, true, 0, 0},
        {"con su tamaño", marco.substr(0, 2) + tabla + marco.substr(2) + otro + barrido + fin, 1, true, 600, 300},
        {"cabecera de cuadro cortada", marco.substr(0, 10), 0, false, 0, 0},
        {"primer cuadro sin anchura", marco.substr(0, 9) + std::string("\x00\x00", 2) + marco.substr(11) + otro + barrido + fin,
         1, true, 0, 300},
    };
    // Each field is checked on its own, with the case name in the message, so one failure does not
    // hide the others.
    for (const Caso& c : casos) {
        const FlujoJPEG f = recorreJPEG(c.datos);
        EXPECT_EQ(f.barridos, c.barridos) << c.nombre;
        EXPECT_EQ(f.llegaAlFin, c.llegaAlFin) << c.nombre;
        EXPECT_EQ(f.ancho, c.ancho) << c.nombre;
        EXPECT_EQ(f.alto, c.alto) << c.nombre;
    }
}

} // namespace
} // namespace tes
