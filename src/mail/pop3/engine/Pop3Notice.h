// A plain OK box of the message parser, kept behind a function of its own so that the parser
// compiles without the window headers (the fuzzers build it over Qt Core alone).
#pragma once
#include <QString>

void ShowPop3Notice(const QString &text);
