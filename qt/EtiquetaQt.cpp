// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/EtiquetaQt.h"

#include <QFont>
#include <QPalette>

namespace tes {

namespace {

// Builds the QLabel an EtiquetaQt wraps, styled once from the estilo: plain text at the top left
// with no margin or indent, colours set through the palette, and a background filled only when the
// style is not transparent. It starts shown at zero size, so it covers nothing until the control
// gives it a place.
QLabel* creaLabel(QWidget* padre, const EstiloEtiqueta& estilo)
{
    auto* l = new QLabel(padre);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setMargin(0);
    l->setIndent(0);
    // Presses go to whatever lies beneath, as for the pictures.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);

    QPalette paleta = l->palette();
    paleta.setColor(QPalette::WindowText, aQColor(estilo.texto));
    paleta.setColor(QPalette::Window, aQColor(estilo.fondo));
    l->setPalette(paleta);
    l->setAutoFillBackground(!estilo.fondoTransparente);

    QFont fuente = l->font();
    if (!estilo.fuente.familia.empty())
        fuente.setFamily(aQString(estilo.fuente.familia));
    if (estilo.fuente.puntos > 0)
        fuente.setPointSizeF(estilo.fuente.puntos);
    fuente.setBold(estilo.fuente.negrita);
    fuente.setItalic(estilo.fuente.cursiva);
    l->setFont(fuente);
    l->resize(0, 0);
    l->show();
    return l;
}

} // namespace

// The base holds the widget creaLabel made, so this cast back to QLabel holds.
EtiquetaQt::EtiquetaQt(QWidget* padre, const EstiloEtiqueta& estilo, Twips twipsPorPixel)
    : ControlWidget<Etiqueta>(creaLabel(padre, estilo), twipsPorPixel)
    , label_(static_cast<QLabel*>(widget()))
    , autoAjuste_(estilo.autoAjuste)
{
}

EtiquetaQt::~EtiquetaQt()
{
    // label_ is a QPointer, so if the parent already destroyed the label, data() is null and the
    // delete does nothing.
    delete label_.data();
}

void EtiquetaQt::caption(const std::string& texto)
{
    // The label may be gone with its parent window.
    if (!label_)
        return;
    label_->setText(aQString(texto));
    // With autoAjuste the label resizes to fit the new text; otherwise it keeps the size it was
    // given.
    if (autoAjuste_)
        label_->adjustSize();
}

} // namespace tes
