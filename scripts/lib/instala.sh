# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of scripts/paquetes that are not installed yet.
# Sourced by scripts/play and scripts/check; expects RAIZ (the source tree).

# Prints the package names of the list, one per line.
teselario_lista_paquetes() {
  sed -e 's/#.*//' "$RAIZ/scripts/paquetes" | tr -s ' \t' '\n' | sed '/^$/d'
}

teselario_instala_paquetes() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "Error: este sistema no tiene dpkg ni apt-get; instala a mano los paquetes de scripts/paquetes." >&2
    return 1
  fi

  local faltan=() paquete estado
  while read -r paquete; do
    estado=$(dpkg-query -W -f='${db:Status-Status}' "$paquete" 2>/dev/null || true)
    [[ $estado == installed ]] || faltan+=("$paquete")
  done < <(teselario_lista_paquetes)
  ((${#faltan[@]} == 0)) && return 0

  local como=()
  if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null 2>&1; then
      como=(sudo)
    else
      echo "Error: faltan paquetes (${faltan[*]}) y no eres administrador ni hay sudo." >&2
      echo "Instálalos como root con: apt-get install --no-install-recommends ${faltan[*]}" >&2
      return 1
    fi
  fi

  echo "Instalando los paquetes que faltan: ${faltan[*]}"
  # Update the package index once, only because something is missing.
  "${como[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
  "${como[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${faltan[@]}" </dev/null || return 1
}
