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

# The tests need these besides: groff reads the manual pages as man shows
# them, and dpkg-shlibdeps finds the Debian package's dependencies (cpack
# comes with cmake, dpkg-deb with every Debian system).
need_for_tests() {
  need groff groff-base
  need dpkg-shlibdeps dpkg-dev
}
