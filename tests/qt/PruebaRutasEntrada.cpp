// SPDX-License-Identifier: GPL-3.0-or-later
// A photo's name coming in from outside the browser (the command line, a
// file:// address, the path channel, a drop) reaches the open call as the
// bytes of the name on disk, whatever they are; and a drop is read while
// the drag is under way, never asking its source again at the drop.
#include "Ayudas.h"
#include "Espera.h"
#include "qt/ArchivoSoltado.h"
#include "qt/CanalInstancia.h"
#include "qt/RutasEntrada.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace tes;
using namespace tes::prueba;

namespace {

std::string actual()
{
    return QFile::encodeName(QDir::currentPath()).toStdString();
}

using tes::prueba::esperaA;

// --- The command line -------------------------------------------------------

struct CasoArgumentos
{
    const char* descripcion;
    std::vector<std::string> argumentos;  // after the program's name
    std::string esperada;                 // "@" stands for the current folder
};

std::ostream& operator<<(std::ostream& o, const CasoArgumentos& c)
{
    return o << c.descripcion;
}

const CasoArgumentos casosArgumentos[] = {
    {"rutaUTF8", {"/tmp/mi foto ñ.jpg"}, "/tmp/mi foto ñ.jpg"},
    {"rutaLatin1", {"/tmp/a\xe9.jpg"}, "/tmp/a\xe9.jpg"},
    {"rutaConSaltoDeLinea", {"/tmp/a\nb.jpg"}, "/tmp/a\nb.jpg"},
    {"relativaLatin1", {"a\xe9.jpg"}, "@/a\xe9.jpg"},
    {"guionTrasDobleGuion", {"--", "-foto.jpg"}, "@/-foto.jpg"},
    {"dobleGuionTrasDobleGuion", {"--", "--"}, "@/--"},
    {"unaOpcionNoEsUnNombre", {"-x", "/tmp/b.jpg"}, "/tmp/b.jpg"},
    {"direccionUTF8", {"file:///tmp/mi%20foto%20%C3%B1.jpg"}, "/tmp/mi foto ñ.jpg"},
    {"direccionLatin1", {"file:///tmp/a%E9.jpg"}, "/tmp/a\xe9.jpg"},
    {"direccionConSaltoDeLinea", {"file:///tmp/a%0Ab.jpg"}, "/tmp/a\nb.jpg"},
    {"direccionConBytesSinEscapar", {"file:///tmp/a\xe9 b.jpg"}, "/tmp/a\xe9 b.jpg"},
    {"direccionLocalhost", {"file://localhost/tmp/c.jpg"}, "/tmp/c.jpg"},
    {"direccionDeOtraMaquina", {"file://otra/tmp/c.jpg"}, ""},
    {"nada", {}, ""},
};

class Argumentos : public testing::TestWithParam<CasoArgumentos>
{
};

TEST_P(Argumentos, LaFotoLlegaConLosBytesDeSuNombre)
{
    const CasoArgumentos& c = GetParam();
    std::vector<const char*> argv{"teselario"};
    for (const std::string& a : c.argumentos)
        argv.push_back(a.c_str());
    std::string esperada = c.esperada;
    if (esperada.starts_with('@'))
        esperada = actual() + esperada.substr(1);
    EXPECT_EQ(fotoDeArgumentos(static_cast<int>(argv.size()), argv.data()), esperada);
}

INSTANTIATE_TEST_SUITE_P(RutasEntrada, Argumentos, testing::ValuesIn(casosArgumentos),
                         [](const testing::TestParamInfo<CasoArgumentos>& i) { return std::string(i.param.descripcion); });

// --- The path channel and a drop ----------------------------------------------

struct CasoNombre
{
    const char* descripcion;
    std::string ruta;
};

std::ostream& operator<<(std::ostream& o, const CasoNombre& c)
{
    return o << c.descripcion;
}

const CasoNombre casosNombre[] = {
    {"utf8", "/tmp/mi foto ñ.jpg"},
    {"latin1", "/tmp/a\xe9.jpg"},
    {"saltoDeLinea", "/tmp/a\nb.jpg"},
    {"guionDelante", "/tmp/-a.jpg"},
    {"porcentaje", "/tmp/100%25 %.jpg"},
};

class Nombres : public testing::TestWithParam<CasoNombre>
{
};

TEST_P(Nombres, UnaRutaPasadaPorElCanalLlegaEntera)
{
    QTemporaryDir dir;
    const QString canal = dir.filePath(QStringLiteral("canal.socket"));
    CanalInstancia receptor(canal);
    ASSERT_TRUE(receptor.escucha());
    std::vector<std::string> recibidas;
    receptor.alRecibir([&](const std::string& r) { recibidas.push_back(r); });
    bool enviada = false;
    std::thread emisor([&] { enviada = CanalInstancia::envia(canal, GetParam().ruta); });
    esperaA([&] { return !recibidas.empty(); });
    emisor.join();
    EXPECT_TRUE(enviada);
    EXPECT_EQ(recibidas, std::vector<std::string>{GetParam().ruta});
}

/// Drag data that counts the times it is asked for its contents, and
/// whether any of them came in the drop itself.
class DatosContados : public QMimeData
{
public:
    mutable int lecturas = 0;
    mutable int lecturasEnLaSoltada = 0;
    bool soltando = false;

protected:
    QVariant retrieveData(const QString& tipo, QMetaType preferido) const override
    {
        ++lecturas;
        if (soltando)
            ++lecturasEnLaSoltada;
        return QMimeData::retrieveData(tipo, preferido);
    }
};

std::unique_ptr<Ventana> ventanaConSoltar(PlataformaQt& p, std::vector<std::string>& soltados)
{
    DisenoVentana d;
    d.titulo = "principal";
    d.anchoInterior = 4500;
    d.altoInterior = 3000;
    auto v = p.creaVentana(d);
    v->alSoltarArchivo([&soltados](const std::string& r) { soltados.push_back(r); });
    v->muestra();
    return v;
}

/// A file manager's drag of `ruta`'s address over the window: in, three
/// moves, the drop. True when the drop was taken.
bool arrastraYSuelta(QWidget* ventana, DatosContados& datos)
{
    const QPoint centro = ventana->rect().center();
    QDragEnterEvent entra(centro, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ventana, &entra);
    for (int k = 0; k < 3; ++k) {
        QDragMoveEvent mueve(centro + QPoint(k, k), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ventana, &mueve);
    }
    datos.soltando = true;
    QDropEvent suelta(QPointF(centro), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ventana, &suelta);
    datos.soltando = false;
    QTest::qWait(10);  // the drop's handler runs once the drop is over
    return suelta.isAccepted();
}

TEST_P(Nombres, UnArchivoSoltadoLlegaConLosBytesDeSuNombre)
{
    PlataformaQt p;
    std::vector<std::string> soltados;
    auto v = ventanaConSoltar(p, soltados);
    DatosContados datos;
    // As a file manager writes it: the name's bytes percent-escaped.
    const QByteArray direccion = "file://" + QByteArray::fromStdString(GetParam().ruta).toPercentEncoding("/");
    datos.setUrls({QUrl::fromEncoded(direccion)});
    EXPECT_TRUE(arrastraYSuelta(superficieDe(*v).window(), datos));
    EXPECT_EQ(soltados, std::vector<std::string>{GetParam().ruta});
}

INSTANTIATE_TEST_SUITE_P(RutasEntrada, Nombres, testing::ValuesIn(casosNombre),
                         [](const testing::TestParamInfo<CasoNombre>& i) { return std::string(i.param.descripcion); });

TEST(RutasEntrada, LaSoltadaNoPideNadaAlOrigenDelArrastre)
{
    PlataformaQt p;
    std::vector<std::string> soltados;
    auto v = ventanaConSoltar(p, soltados);
    DatosContados datos;
    datos.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/arrastrada.jpg"))});
    EXPECT_TRUE(arrastraYSuelta(superficieDe(*v).window(), datos));
    EXPECT_EQ(soltados, std::vector<std::string>{"/tmp/arrastrada.jpg"});
    // Read as the drag came in, once; nothing asked at the drop, when the
    // source may already be gone.
    EXPECT_EQ(datos.lecturasEnLaSoltada, 0);
    EXPECT_EQ(datos.lecturas, 1);
}

TEST(RutasEntrada, UnArrastreSinArchivoLocalNoSeToma)
{
    PlataformaQt p;
    std::vector<std::string> soltados;
    auto v = ventanaConSoltar(p, soltados);
    for (const char* direccion : {"https://ejemplo.org/a.jpg", "file://otra/tmp/a.jpg"}) {
        SCOPED_TRACE(direccion);
        DatosContados datos;
        datos.setUrls({QUrl::fromEncoded(direccion)});
        EXPECT_FALSE(arrastraYSuelta(superficieDe(*v).window(), datos));
    }
    EXPECT_TRUE(soltados.empty());
}

} // namespace
