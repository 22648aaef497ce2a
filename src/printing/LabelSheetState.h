// What the label-sheet window keeps from its first load to the end of the program: its option
// flags, the values of the type chosen last and the counts of the last run. It lives outside the
// window, so opening another archive (which unloads the window) keeps it.
#pragma once
#include <QtGlobal>

struct LabelSheetState
{
    bool blnLabelUpperCase = false;
    bool blnLabelCompany = false;
    bool blnLabelTitle = false;
    bool blnLabelBorder = false;
    // Rows and columns of a sheet of the chosen type; 0: no type chosen.
    qint32 lngRows = 0;
    qint32 lngCols = 0;
    // Lengths in twips.
    float sngCellWidth = 0;
    float sngCellHeight = 0;
    float sngCellMargin = 0;
    float sngMarginLeft = 0;
    float sngMarginRight = 0;
    float sngMarginTop = 0;
    float sngMarginBottom = 0;
    qint64 lngPageCount = 1;
    qint64 lngLabelCount = 0;
    qint64 lngStartRow = 0;
    qint64 lngStartCol = 0;

    static LabelSheetState &Get();
    // A fresh run's state (tests).
    static void Reset();
};
