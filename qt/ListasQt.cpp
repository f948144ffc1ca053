// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/ListasQt.h"

#include "app/plataforma/Plataforma.h"
#include "picture/Carpetas.h"

#include <QApplication>
#include <QDir>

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

} // namespace

ListaUnidadesQt::ListaUnidadesQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QComboBox(padre), tpp)
{
    QComboBox* c = combo();
    const auto todas = unidadesDelSistema();
    for (const std::string& u : todas)
        c->addItem(aQString(u));
    unidad_ = unidadDe(aTexto(QDir::currentPath()), todas);
    c->setCurrentIndex(c->findText(aQString(unidad_)));
    QObject::connect(c, &QComboBox::activated, c, [this](int i) { unidad(aTexto(combo()->itemText(i))); });
}

std::vector<std::string> ListaUnidadesQt::unidades() const
{
    std::vector<std::string> r;
    if (QComboBox* c = combo())
        for (int i = 0; i < c->count(); ++i)
            r.push_back(aTexto(c->itemText(i)));
    return r;
}

void ListaUnidadesQt::unidad(const std::string& u)
{
    if (u == unidad_)
        return;
    unidad_ = u;
    if (QComboBox* c = combo()) {
        int i = c->findText(aQString(u));
        if (i < 0) {
            c->addItem(aQString(u));
            i = c->count() - 1;
        }
        const QSignalBlocker bloqueo(c);
        c->setCurrentIndex(i);
    }
    avisa(alCambiar_);
}

ListaCarpetasQt::ListaCarpetasQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QListWidget(padre), tpp)
    , ruta_(normaliza(aTexto(QDir::currentPath())))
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
            ruta(aTexto(item->data(Qt::UserRole).toString()));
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
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + aQString(nombre.empty() ? a : nombre),
                                         l);
        item->setData(Qt::UserRole, aQString(a));
        ++nivel;
    }
    l->setCurrentRow(nivel - 1);
    for (const std::string& s : subcarpetas_) {
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + aQString(s), l);
        item->setData(Qt::UserRole, aQString((std::filesystem::path(ruta_) / s).string()));
    }
}

ListaArchivosQt::ListaArchivosQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QListWidget(padre), tpp)
{
    ruta_ = rutaCompleta(aTexto(QDir::currentPath()));
    try {
        relista();
    } catch (const ErrorPlataforma&) {
    }
    QObject::connect(lista(), &QListWidget::itemClicked, lista(), [this](QListWidgetItem*) { avisa(alClic_); });
    QObject::connect(lista(), &QListWidget::itemDoubleClicked, lista(),
                     [this](QListWidgetItem*) { avisa(alDobleClic_); });
}

void ListaArchivosQt::muestra()
{
    QListWidget* l = lista();
    if (!l)
        return;
    const std::string antes = seleccionado();
    l->clear();
    for (const std::string& n : nombres_)
        l->addItem(aQString(n));
    const auto i = std::find(nombres_.begin(), nombres_.end(), antes);
    if (i != nombres_.end())
        l->setCurrentRow(static_cast<int>(i - nombres_.begin()));
}

std::string ListaArchivosQt::seleccionado() const
{
    const QListWidgetItem* actual = lista() ? lista()->currentItem() : nullptr;
    if (!actual || !actual->isSelected())
        return {};
    return aTexto(actual->text());
}

BotonQt::BotonQt(QWidget* padre, Twips tpp)
    : EntradaQt(new QPushButton(padre), tpp)
{
    boton()->setAutoDefault(false);
    QObject::connect(boton(), &QPushButton::clicked, boton(), [this] { avisa(alClic_); });
}

void BotonQt::caption(const std::string& t)
{
    caption_ = t;
    if (boton())
        boton()->setText(aQString(t));
}

} // namespace tes
