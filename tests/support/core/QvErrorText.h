// The description of the QvError that work throws, for compact assertions.
#pragma once
#include <QString>
#include <functional>

// Runs work and answers the description of the QvError it throws, or "<no error>".
QString QvErrorText(const std::function<void()> &work);
