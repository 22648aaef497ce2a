// The error a procedure raises when it does not trap its own failures. Handlers at a Qt
// boundary catch it and show "Error in <name>: <description>".
#pragma once
#include <QString>
#include <stdexcept>

class QvError : public std::runtime_error
{
public:
    explicit QvError(const QString &description, int number = 0)
        : std::runtime_error(description.toStdString()), m_description(description), m_number(number) {}
    QString description() const { return m_description; }
    int number() const { return m_number; }

private:
    QString m_description;
    int m_number;
};
