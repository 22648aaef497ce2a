// Where the tests find the source tree (data/, their own fixture files) and the build tree (the
// archives the build makes). Found at run time, never compiled in, so that a clone in another
// folder shares the compiler cache: CTest sets QV_SOURCE_DIR and QV_BINARY_DIR; a test started
// by hand finds the build folder above its executable (the folder with CMakeCache.txt) and the
// source folder recorded there.
#pragma once
#include <QString>

namespace TestPaths {

QString SourceDir();
QString BinaryDir();
// SourceDir()/data: schema.sql, lookup.sql, Quorvanta.ini, the help pages.
QString DataDir();
// BinaryDir()/generated: the sample and empty archives the build makes.
QString GeneratedDir();
// A file of the source tree, e.g. Source("tests/data/archive_columns.txt").
QString Source(const QString &relative);

} // namespace TestPaths
