// SPDX-License-Identifier: GPL-3.0-or-later
// Brush work of the landscape: the shapes painted over the per-pixel layers.
#pragma once

class QPainter;

namespace tes::arte {

// Sky (painted before the land, which covers what spills below the ridges).
void dibujaPinceladasCielo(QPainter& p);
void dibujaArcoIris(QPainter& p);
void dibujaSol(QPainter& p);
void dibujaEstrellas(QPainter& p);
void dibujaNubes(QPainter& p);

// In front of the land.
void dibujaBarcos(QPainter& p);
void dibujaCampo(QPainter& p);
void dibujaPrado(QPainter& p);
void dibujaGlobos(QPainter& p);
void dibujaPajaros(QPainter& p);

}  // namespace tes::arte
