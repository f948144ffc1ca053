// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Listas.h"
#include "platform/Carpetas.h"
#include "platform/ListaArchivosComun.h"
#include "qt/ControlWidget.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tes {

/// A real child widget of type W with the enabled state; deleted with its
/// control. The widget may already be gone with its window: w() is then null.
template <class Interfaz, class W>
class EntradaQt : public ControlWidget<Interfaz>
{
public:
    EntradaQt(W* propio, Twips tpp) : ControlWidget<Interfaz>(propio, tpp) { propio->show(); }
    ~EntradaQt() override { delete this->widget(); }
    EntradaQt(const EntradaQt&) = delete;
    EntradaQt& operator=(const EntradaQt&) = delete;

    void habilitado(bool v) override
    {
        if (w())
            w()->setEnabled(v);
    }

protected:
    W* w() const { return static_cast<W*>(this->widget()); }
};

/// The drive list: a drop-down list of the places pictures may be.
class ListaUnidadesQt final : public EntradaQt<ListaUnidades, QComboBox>
{
public:
    ListaUnidadesQt(QWidget* padre, Twips tpp);

    std::string unidad() const override { return unidad_; }
    void unidad(const std::string& u) override;
    void alCambiar(std::function<void()> m) override { alCambiar_ = std::move(m); }

    QComboBox* combo() const { return w(); }

private:
    std::string unidad_;
    std::function<void()> alCambiar_;
};

/// The folder list: the ancestors of the current folder, then its
/// subfolders, indented; a double click (or Enter) opens a folder.
class ListaCarpetasQt final : public EntradaQt<ListaCarpetas, QListWidget>
{
public:
    ListaCarpetasQt(QWidget* padre, Twips tpp);

    std::string ruta() const override { return ruta_; }
    void ruta(const std::string& r) override;
    void alCambiar(std::function<void()> m) override { alCambiar_ = std::move(m); }

    QListWidget* lista() const { return w(); }

private:
    void rellena();

    std::string ruta_;
    std::vector<std::string> subcarpetas_;
    std::function<void()> alCambiar_;
};

/// The file list: names matching the pattern, in one folder, shown
/// readably and kept by their real bytes. Moving the selection by keyboard
/// is a click; Enter is a double click.
class ListaArchivosQt final : public EntradaQt<ListaArchivosComun, QListWidget>
{
public:
    ListaArchivosQt(QWidget* padre, Twips tpp);
    ~ListaArchivosQt() override;

    std::string seleccionado() const override;

    QListWidget* lista() const { return w(); }

private:
    class Filtro;

    std::string rutaCompleta(const std::string& r) const override { return normaliza(r); }
    void muestra() override;

    std::unique_ptr<Filtro> filtro_;
    /// Whether the selection changed since the last press (its click is
    /// then already delivered).
    bool cambioEnPulsacion_ = false;
};

class BotonQt final : public EntradaQt<BotonComando, QPushButton>
{
public:
    BotonQt(QWidget* padre, Twips tpp);

    void caption(const std::string& t) override;
    void alClic(std::function<void()> m) override { alClic_ = std::move(m); }

    QPushButton* boton() const { return w(); }

private:
    std::function<void()> alClic_;
};

} // namespace tes
