// The composer's send command after its fields were checked: expands the To field, asks for
// confirmation, runs the per-recipient or the quick send (which record the send history as
// each message is delivered, then stamp the message), reports the outcome with the reasons of a
// failure, and refreshes the outbox. Only the send tool is disabled meanwhile: the main window and
// the composer stay usable during the run, and closing either stops the run first (RunningSend).
#pragma once

class clsSendMail;
class SendHost;

namespace SendCommand {

void Run(SendHost &host, clsSendMail &poSendMail);

} // namespace SendCommand
