// Lets pending events run and returns: nothing more. Loops that call it test their own stop
// flag and IsApplicationEnding() afterwards, and their window through a QPointer.
#pragma once

void DoEvents();
