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
    : EntradaQt<ListaUnidades>(new QComboBox(padre), tpp)
    , combo_(static_cast<QComboBox*>(widget()))
{
    const auto todas = unidadesDelSistema();
    for (const std::string& u : todas)
        combo_->addItem(aQString(u));
    unidad_ = unidadDe(aTexto(QDir::currentPath()), todas);
    combo_->setCurrentIndex(combo_->findText(aQString(unidad_)));
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int i) {
        if (combo_)
            unidad(aTexto(combo_->itemText(i)));
    });
}

std::vector<std::string> ListaUnidadesQt::unidades() const
{
    std::vector<std::string> r;
    if (combo_)
        for (int i = 0; i < combo_->count(); ++i)
            r.push_back(aTexto(combo_->itemText(i)));
    return r;
}

void ListaUnidadesQt::unidad(const std::string& u)
{
    if (u == unidad_)
        return;
    unidad_ = u;
    if (combo_) {
        int i = combo_->findText(aQString(u));
        if (i < 0) {
            combo_->addItem(aQString(u));
            i = combo_->count() - 1;
        }
        const QSignalBlocker bloqueo(combo_);
        combo_->setCurrentIndex(i);
    }
    avisa(alCambiar_);
}

ListaCarpetasQt::ListaCarpetasQt(QWidget* padre, Twips tpp)
    : EntradaQt<ListaCarpetas>(new QListWidget(padre), tpp)
    , lista_(static_cast<QListWidget*>(widget()))
    , ruta_(normaliza(aTexto(QDir::currentPath())))
{
    try {
        subcarpetas_ = subcarpetasDe(ruta_);
    } catch (const ErrorPlataforma&) {
    }
    rellena();
    QObject::connect(lista_, &QListWidget::itemActivated, lista_, [this](QListWidgetItem* item) {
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
    if (!lista_)
        return;
    lista_->clear();
    const auto antepasados = antepasadosDe(ruta_);
    int nivel = 0;
    for (const std::string& a : antepasados) {
        const std::string nombre = std::filesystem::path(a).filename().string();
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + aQString(nombre.empty() ? a : nombre),
                                         lista_);
        item->setData(Qt::UserRole, aQString(a));
        ++nivel;
    }
    lista_->setCurrentRow(nivel - 1);
    for (const std::string& s : subcarpetas_) {
        auto* item = new QListWidgetItem(QString(nivel * 2, QLatin1Char(' ')) + aQString(s), lista_);
        item->setData(Qt::UserRole, aQString((std::filesystem::path(ruta_) / s).string()));
    }
}

ListaArchivosQt::ListaArchivosQt(QWidget* padre, Twips tpp)
    : EntradaQt<ListaArchivos>(new QListWidget(padre), tpp)
    , lista_(static_cast<QListWidget*>(widget()))
    , ruta_(normaliza(aTexto(QDir::currentPath())))
{
    try {
        relista();
    } catch (const ErrorPlataforma&) {
    }
    QObject::connect(lista_, &QListWidget::itemClicked, lista_, [this](QListWidgetItem*) { avisa(alClic_); });
    QObject::connect(lista_, &QListWidget::itemDoubleClicked, lista_,
                     [this](QListWidgetItem*) { avisa(alDobleClic_); });
}

void ListaArchivosQt::relista()
{
    const std::string antes = seleccionado();
    nombres_ = archivosDe(ruta_, patron_);
    if (!lista_)
        return;
    lista_->clear();
    for (const std::string& n : nombres_)
        lista_->addItem(aQString(n));
    const auto i = std::find(nombres_.begin(), nombres_.end(), antes);
    if (i != nombres_.end())
        lista_->setCurrentRow(static_cast<int>(i - nombres_.begin()));
}

void ListaArchivosQt::ruta(const std::string& r)
{
    const std::string anterior = ruta_;
    ruta_ = normaliza(r);
    try {
        relista();
    } catch (...) {
        ruta_ = anterior;
        throw;
    }
}

void ListaArchivosQt::patron(const std::string& p)
{
    patron_ = p;
    try {
        relista();
    } catch (const ErrorPlataforma&) {
        nombres_.clear();
        if (lista_)
            lista_->clear();
    }
}

std::string ListaArchivosQt::seleccionado() const
{
    if (!lista_ || !lista_->currentItem() || !lista_->currentItem()->isSelected())
        return {};
    return aTexto(lista_->currentItem()->text());
}

BotonQt::BotonQt(QWidget* padre, Twips tpp)
    : EntradaQt<BotonComando>(new QPushButton(padre), tpp)
    , boton_(static_cast<QPushButton*>(widget()))
{
    boton_->setAutoDefault(false);
    QObject::connect(boton_, &QPushButton::clicked, boton_, [this] { avisa(alClic_); });
}

void BotonQt::caption(const std::string& t)
{
    caption_ = t;
    if (boton_)
        boton_->setText(aQString(t));
}

} // namespace tes
