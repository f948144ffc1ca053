# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed copy of the game lives. The game expects its songs, its
# settings and its working file beside the executable, so it is installed as
# one self-contained folder, TESELARIO_CARPETA; the launcher, the menu entry,
# the icons and the AppStream data go under CMAKE_INSTALL_PREFIX as usual.
#
#   TESELARIO_CARPETA absolute (default /opt/teselario): that folder, under
#     DESTDIR when one is given.
#   TESELARIO_CARPETA relative (e.g. lib/teselario): inside the prefix, for an
#     install without root such as --prefix ~/.local.
include(GNUInstallDirs)

set(TESELARIO_CARPETA "/opt/teselario" CACHE STRING
  "Folder of the installed game: absolute, or relative to CMAKE_INSTALL_PREFIX")
