"""Reads one message from stdin with Python's email package (its default policy) and prints,
as JSON, what a mail reader makes of the headers: the decoded subject, each mailbox of From,
To and Cc as [display name, address], the Message-ID, and the defects found in any header."""
import json
import sys
from email import policy
from email.parser import BytesParser

message = BytesParser(policy=policy.default).parse(sys.stdin.buffer)
result = {"defects": [str(d) for d in message.defects]}
for name in ("from", "to", "cc"):
    header = message[name]
    result[name] = [] if header is None else [[a.display_name, a.addr_spec] for a in header.addresses]
    if header is not None:
        result["defects"] += [name + ": " + str(d) for d in header.defects]
subject = message["subject"]
result["subject"] = None if subject is None else str(subject)
if subject is not None:
    result["defects"] += ["subject: " + str(d) for d in subject.defects]
result["message-id"] = message["message-id"]
json.dump(result, sys.stdout)
