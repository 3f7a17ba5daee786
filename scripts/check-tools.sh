# Sourced by the other scripts: stops with the Debian package to install
# when a build tool or library is missing.
need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "missing: $1 - install the Debian package $2 (apt-get install $2)" >&2
    exit 1
  fi
}
need g++ g++
need cmake cmake
need make make
# RETIRE reads the office's settings file with libinih.
need pkg-config pkg-config
if ! pkg-config --exists inih; then
  echo "missing: libinih - install the Debian package libinih-dev (apt-get install libinih-dev)" >&2
  exit 1
fi

# The PDF copies of the printouts: retplan-pdf is built on cairo and sets
# its pages in a font of a Debian font package.
need_pdf_build() {
  need pkg-config pkg-config
  if ! pkg-config --exists cairo cairo-pdf cairo-ft freetype2; then
    echo "missing: cairo - install the Debian package libcairo2-dev (apt-get install libcairo2-dev)" >&2
    exit 1
  fi
  if [ ! -e /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ] &&
     [ ! -e /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf ]; then
    echo "missing: a monospace font - install the Debian package fonts-dejavu-core (apt-get install fonts-dejavu-core)" >&2
    exit 1
  fi
}

# The tests read the PDF copies back.
need_pdf_tests() {
  need_pdf_build
  need pdftotext poppler-utils
  need pdfinfo poppler-utils
  need pdftoppm poppler-utils
  need qpdf qpdf
}

# The tests need these besides: groff reads the manual pages as man shows
# them, and dpkg-shlibdeps finds the Debian package's dependencies (cpack
# comes with cmake, dpkg-deb with every Debian system); lintian is welcome.
need_for_tests() {
  need groff groff-base
  need dpkg-shlibdeps dpkg-dev
  # Debian's own check of the package, run by the package test where it is
  # installed (CI installs it).
  if ! command -v lintian >/dev/null 2>&1; then
    echo "note: lintian is not installed - the package test does not check the package with it (apt-get install lintian)" >&2
  fi
}
