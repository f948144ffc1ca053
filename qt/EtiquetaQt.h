// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Controles.h"
#include "qt/ControlWidget.h"

#include <QLabel>
#include <QPointer>

namespace tes {

/// A label: a real QLabel, child of its surface, drawn above the items.
class EtiquetaQt final : public ControlWidget<Etiqueta>
{
public:
    EtiquetaQt(QWidget* padre, const EstiloEtiqueta& estilo, Twips twipsPorPixel);
    ~EtiquetaQt() override;
    EtiquetaQt(const EtiquetaQt&) = delete;
    EtiquetaQt& operator=(const EtiquetaQt&) = delete;

    void caption(const std::string& texto) override;

    QLabel* label() const { return label_; }

private:
    QPointer<QLabel> label_;
    bool autoAjuste_;
};

} // namespace tes
