// SPDX-License-Identifier: GPL-3.0-or-later
// A file manager's drag, for the real-window checks:
//   teselario-arrastra FILE
// shows a small window titled "arrastra"; a left press on it starts a drag
// of FILE as a file:// address (text/uri-list), dropped where the pointer is
// released. Ends after the drop with status 0 when the target took it, 2
// when it refused it.
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

class Origen final : public QLabel
{
public:
    explicit Origen(QString ruta)
        : QLabel(QStringLiteral("arrastra"))
        , ruta_(std::move(ruta))
    {
        setWindowTitle(QStringLiteral("arrastra"));
        setAlignment(Qt::AlignCenter);
        resize(160, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* evento) override
    {
        if (evento->button() != Qt::LeftButton)
            return;
        auto* datos = new QMimeData;
        datos->setUrls({QUrl::fromLocalFile(QFileInfo(ruta_).absoluteFilePath())});
        auto* arrastre = new QDrag(this);
        arrastre->setMimeData(datos);
        const Qt::DropAction hecha = arrastre->exec(Qt::CopyAction);
        std::printf("%s\n", hecha == Qt::IgnoreAction ? "rechazado" : "soltado");
        std::fflush(stdout);
        QTimer::singleShot(0, [hecha] { QApplication::exit(hecha == Qt::IgnoreAction ? 2 : 0); });
    }

private:
    QString ruta_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication aplicacion(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: teselario-arrastra ARCHIVO\n");
        return 1;
    }
    Origen origen(QString::fromLocal8Bit(argv[1]));
    origen.move(0, 0);
    origen.show();
    return QApplication::exec();
}
