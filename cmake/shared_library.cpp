// The shared library is the calculation library linked whole; the linker's
// version script (dorvane.map) leaves the entry `rivodo` as its one export.
