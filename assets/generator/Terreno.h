// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of the valley: sky colours, ridge lines, hills, lake and river.
// Both the per-pixel painter and the object painter ask these functions, so
// a tree or a house is only put where its own hill is in sight.
#pragma once

#include <QColor>

namespace tes::arte {

constexpr int kAncho = 1024;
constexpr int kAlto = 768;
constexpr double kOrilla = 380.0;  // top of the lake
constexpr double kSolX = 250.0, kSolY = 150.0;

// What the eye meets at a pixel, from the back to the front.
enum class Capa { Cielo, MonteLejano, MonteCercano, Lago, ColinaA, ColinaB, ColinaC, Prado };

double cimaLejana(double x);
double cimaCercana(double x);
double cimaColinaA(double x);
double cimaColinaB(double x);
double cimaColinaC(double x);
double cimaPrado(double x);

Capa capaEn(double x, double y);

// The river runs from the lake to the bottom edge.
double centroRio(double y);
double anchoRio(double y);
bool enRio(double x, double y);

// Linear colour helpers working in doubles.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
Rgb mezcla(const Rgb& a, const Rgb& b, double t);
Rgb desdeHsv(double h, double s, double v);
QColor aColor(const Rgb& c, int alfa = 255);

Rgb colorCielo(double x, double y);

}  // namespace tes::arte
