// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ListasQt.h"

#include "platform/Plataforma.h"
#include "platform/Carpetas.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <filesystem>

namespace tes {

namespace {

/// Runs a handler taken by copy: it may destroy the control.
void avisa(const std::function<void()>& m)
{
    const auto copia = m;
    if (copia)
        copia();
}

/// A name or path as the list shows it; its real bytes go in the item's data.
QString textoDe(const std::string& bytes)
{
    return aQString(nombreLegible(bytes));
}

QByteArray bytesDe(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

std::string bytesDe(const QVariant& v)
{
    return v.toByteArray().toStdString();
}

} // namespace

/// The file list's keys and presses: Enter is a double click on the
/// selected name, and a press that changes the selection has had its click
/// already (the click event that follows it is not a second one).
class ListaArchivosQt::Filtro final : public QObject
{
public:
    explicit Filtro(ListaArchivosQt& lista) : lista_(lista) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress) {
            lista_.cambioEnPulsacion_ = false;
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !lista_.seleccionado().empty()) {
                avisa(lista_.alDobleClic_);
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    ListaArchivosQt& lista_;
};

ListaUnidadesQt::ListaUnidadesQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QComboBox(padre), tpp)
{
    QComboBox* c = combo();
    const auto todas = unidadesDelSistema();
    for (const std::string& u : todas)
        c->addItem(textoDe(u), bytesDe(u));
    unidad_ = unidadDe(normaliza({}), todas);  // the current folder, by its bytes
    c->setCurrentIndex(c->findData(bytesDe(unidad_)));
    QObject::connect(c, &QComboBox::activated, c, [this](int i) { unidad(bytesDe(combo()->itemData(i))); });
}

void ListaUnidadesQt::unidad(const std::string& u)
{
    if (u == unidad_)
        return;
    unidad_ = u;
    if (QComboBox* c = combo()) {
        int i = c->findData(bytesDe(u));
        if (i < 0) {
            c->addItem(textoDe(u), bytesDe(u));
            i = c->count() - 1;
        }
        const QSignalBlocker bloqueo(c);
        c->setCurrentIndex(i);
    }
    avisa(alCambiar_);
}

ListaCarpetasQt::ListaCarpetasQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QListWidget(padre), tpp)
    , ruta_(normaliza({}))
{
    try {
        subcarpetas_ = subcarpetasDe(ruta_);
    } catch (const ErrorPlataforma&) {
    }
    rellena();
    QObject::connect(lista(), &QListWidget::itemActivated, lista(), [this](QListWidgetItem* item) {
        if (!item)
            return;
        try {
            ruta(bytesDe(item->data(Qt::UserRole)));
        } catch (const ErrorPlataforma&) {
            QApplication::beep();  // a folder that cannot be opened stays closed
        }
    });
}

void ListaCarpetasQt::ruta(const std::string& r)
{
    const std::string nueva = normaliza(r);
    subcarpetas_ = subcarpetasDe(nueva);  // throws for a folder that cannot be read
    const bool cambia = nueva != ruta_;
    ruta_ = nueva;
    rellena();
    if (cambia)
        avisa(alCambiar_);
}

void ListaCarpetasQt::rellena()
{
    QListWidget* l = lista();
    if (!l)
        return;
    l->clear();
    const auto antepasados = antepasadosDe(ruta_);
    int nivel = 0;
    for (const std::string& a : antepasados) {
        const std::string nombre = std::filesystem::path(a).filename().string();
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + textoDe(nombre.empty() ? a : nombre), l);
        item->setData(Qt::UserRole, bytesDe(a));
        ++nivel;
    }
    l->setCurrentRow(nivel - 1);
    for (const std::string& s : subcarpetas_) {
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + textoDe(s), l);
        item->setData(Qt::UserRole, bytesDe((std::filesystem::path(ruta_) / s).string()));
    }
}

ListaArchivosQt::ListaArchivosQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QListWidget(padre), tpp)
    , filtro_(std::make_unique<Filtro>(*this))
{
    ruta_ = rutaCompleta({});  // the current folder, by its bytes
    try {
        relista();
    } catch (const ErrorPlataforma&) {
    }
    QListWidget* l = lista();
    l->installEventFilter(filtro_.get());
    l->viewport()->installEventFilter(filtro_.get());
    // A new selection, by a press, the arrow keys, Home, End or typing a
    // name, is a click on it. Lists filled by the program block this.
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        cambioEnPulsacion_ = true;
        if (!seleccionado().empty())
            avisa(alClic_);
    });
    // A click on the name already selected changes nothing, and is a click.
    QObject::connect(l, &QListWidget::itemClicked, l, [this](QListWidgetItem*) {
        if (!cambioEnPulsacion_)
            avisa(alClic_);
        cambioEnPulsacion_ = false;
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this](QListWidgetItem*) { avisa(alDobleClic_); });
}

ListaArchivosQt::~ListaArchivosQt()
{
    if (QListWidget* l = lista()) {
        l->removeEventFilter(filtro_.get());
        l->viewport()->removeEventFilter(filtro_.get());
    }
}

void ListaArchivosQt::muestra()
{
    QListWidget* l = lista();
    if (!l)
        return;
    const QSignalBlocker bloqueo(l);
    const std::string antes = seleccionado();
    l->clear();
    for (const std::string& n : nombres_) {
        auto* item = new QListWidgetItem(textoDe(n), l);
        item->setData(Qt::UserRole, bytesDe(n));
    }
    const auto i = std::find(nombres_.begin(), nombres_.end(), antes);
    if (i != nombres_.end())
        l->setCurrentRow(static_cast<int>(i - nombres_.begin()));
}

std::string ListaArchivosQt::seleccionado() const
{
    if (!lista())
        return {};
    const QList<QListWidgetItem*> elegidos = lista()->selectedItems();
    if (elegidos.isEmpty())
        return {};
    return bytesDe(elegidos.front()->data(Qt::UserRole));
}

BotonQt::BotonQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QPushButton(padre), tpp)
{
    boton()->setAutoDefault(false);
    QObject::connect(boton(), &QPushButton::clicked, boton(), [this] { avisa(alClic_); });
}

void BotonQt::caption(const std::string& t)
{
    if (boton())
        boton()->setText(aQString(t));
}

} // namespace tes
