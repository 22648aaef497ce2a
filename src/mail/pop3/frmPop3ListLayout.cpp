#include "mail/pop3/frmPop3List.h"

#include <QResizeEvent>

void frmPop3List::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmPop3List::Form_Resize()
{
}

void frmPop3List::hSplitter_MouseDown() {}
void frmPop3List::hSplitter_MouseMove(const QPoint &) {}
void frmPop3List::hSplitter_MouseUp() {}
void frmPop3List::vSplitter_MouseDown() {}
void frmPop3List::vSplitter_MouseMove(const QPoint &) {}
void frmPop3List::vSplitter_MouseUp() {}
