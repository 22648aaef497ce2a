// A real mouse click on a column header, in the middle of the column's section, as a user clicks
// it: a header that takes no clicks ignores it, as it ignores the user.
#pragma once
#include <QHeaderView>
#include <QtTest/QTest>

inline void ClickHeaderSection(QHeaderView *header, int column)
{
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
}
