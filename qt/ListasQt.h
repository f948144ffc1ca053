// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/plataforma/Listas.h"
#include "qt/ControlWidget.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace tes {

/// A real child widget with the enabled state; deleted with its control.
template <class Interfaz>
class EntradaQt : public ControlWidget<Interfaz>
{
public:
    EntradaQt(QWidget* w, Twips tpp) : ControlWidget<Interfaz>(w, tpp), propio_(w) { w->show(); }
    ~EntradaQt() override { delete propio_.data(); }
    EntradaQt(const EntradaQt&) = delete;
    EntradaQt& operator=(const EntradaQt&) = delete;

    bool habilitado() const override { return propio_ && propio_->isEnabled(); }
    void habilitado(bool v) override
    {
        if (propio_)
            propio_->setEnabled(v);
    }

private:
    QPointer<QWidget> propio_;
};

/// The drive list: a drop-down list of the places pictures may be.
class ListaUnidadesQt final : public EntradaQt<ListaUnidades>
{
public:
    ListaUnidadesQt(QWidget* padre, Twips tpp);

    std::vector<std::string> unidades() const override;
    std::string unidad() const override { return unidad_; }
    void unidad(const std::string& u) override;
    void alCambiar(std::function<void()> m) override { alCambiar_ = std::move(m); }

    QComboBox* combo() const { return combo_; }

private:
    QPointer<QComboBox> combo_;
    std::string unidad_;
    std::function<void()> alCambiar_;
};

/// The folder list: the ancestors of the current folder, then its
/// subfolders, indented; a double click (or Enter) opens a folder.
class ListaCarpetasQt final : public EntradaQt<ListaCarpetas>
{
public:
    ListaCarpetasQt(QWidget* padre, Twips tpp);

    std::string ruta() const override { return ruta_; }
    void ruta(const std::string& r) override;
    std::vector<std::string> subcarpetas() const override { return subcarpetas_; }
    void alCambiar(std::function<void()> m) override { alCambiar_ = std::move(m); }

    QListWidget* lista() const { return lista_; }

private:
    void rellena();

    QPointer<QListWidget> lista_;
    std::string ruta_;
    std::vector<std::string> subcarpetas_;
    std::function<void()> alCambiar_;
};

/// The file list: names matching the pattern, in one folder.
class ListaArchivosQt final : public EntradaQt<ListaArchivos>
{
public:
    ListaArchivosQt(QWidget* padre, Twips tpp);

    std::string ruta() const override { return ruta_; }
    void ruta(const std::string& r) override;
    std::string patron() const override { return patron_; }
    void patron(const std::string& p) override;
    std::vector<std::string> nombres() const override { return nombres_; }
    std::string seleccionado() const override;
    void alClic(std::function<void()> m) override { alClic_ = std::move(m); }
    void alDobleClic(std::function<void()> m) override { alDobleClic_ = std::move(m); }

    QListWidget* lista() const { return lista_; }

private:
    void relista();

    QPointer<QListWidget> lista_;
    std::string ruta_;
    std::string patron_ = "*.*";
    std::vector<std::string> nombres_;
    std::function<void()> alClic_;
    std::function<void()> alDobleClic_;
};

class BotonQt final : public EntradaQt<BotonComando>
{
public:
    BotonQt(QWidget* padre, Twips tpp);

    std::string caption() const override { return caption_; }
    void caption(const std::string& t) override;
    void alClic(std::function<void()> m) override { alClic_ = std::move(m); }

    QPushButton* boton() const { return boton_; }

private:
    QPointer<QPushButton> boton_;
    std::string caption_;
    std::function<void()> alClic_;
};

} // namespace tes
