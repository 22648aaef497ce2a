"""An SMTP server for the interoperability tests: Debian's aiosmtpd on 127.0.0.1, as it ships,
set only through its documented options, saving every message it accepts into a folder.

    /usr/bin/python3 smtp_sink.py PORT FOLDER [--login USER PASSWORD] [--tls CERT KEY] [--refuse ADDRESS]...

For each message N (1, 2, ...) it writes msgN.eml (the raw data as received, dot-unstuffed) and
then msgN.json, which the tests wait for: the envelope, the user that logged in, whether the
session ran over TLS, and what Python's email package reads from the message (subject decoded,
each leaf part with its type, file name, Content-ID and decoded bytes as hex).

--login offers AUTH (aiosmtpd's own LOGIN and PLAIN) and accepts only that pair, through the
authenticator callback. --tls offers STARTTLS with that certificate and key, and then the login
is offered only after the upgrade (aiosmtpd's default auth_require_tls); without it the login
is offered in clear (auth_require_tls=False). --refuse (repeatable) answers RCPT TO for that
address (any letter case) with 550, through the handler's RCPT hook.
"""
import argparse
import email
import email.header
import email.policy
import json
import logging
import os
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def describe(raw):
    message = email.message_from_bytes(raw, policy=email.policy.compat32)
    subject = str(email.header.make_header(email.header.decode_header(message.get("Subject", ""))))
    parts = []
    for part in message.walk():
        if part.is_multipart():
            continue
        parts.append({
            "type": part.get_content_type(),
            "charset": part.get_content_charset() or "",
            "filename": part.get_filename() or "",
            "contentId": part.get("Content-ID", ""),
            "hex": (part.get_payload(decode=True) or b"").hex(),
        })
    return {"subject": subject, "type": message.get_content_type(), "parts": parts,
            "defects": [type(d).__name__ for d in message.defects]}


class Saver:
    def __init__(self, folder, refused=()):
        self.folder = folder
        self.count = 0
        self.refused = {address.lower() for address in refused}

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "msg%d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        login = session.auth_data.login.decode("latin-1") if session.authenticated else ""
        summary = {"mailFrom": envelope.mail_from, "mailOptions": envelope.mail_options,
                   "rcptTos": envelope.rcpt_tos, "login": login, "tls": session.ssl is not None}
        summary.update(describe(envelope.original_content))
        with open(base + ".json.part", "w", encoding="utf-8") as f:
            json.dump(summary, f)
        os.replace(base + ".json.part", base + ".json")
        return "250 OK saved"


def main():
    # aiosmtpd warns about a deprecated session field that it fills itself on every login.
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("folder")
    parser.add_argument("--login", nargs=2, metavar=("USER", "PASSWORD"))
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--refuse", action="append", default=[], metavar="ADDRESS")
    args = parser.parse_args()

    options = {"decode_data": False}
    if args.login:
        user, password = args.login[0].encode(), args.login[1].encode()

        def authenticator(server, session, envelope, mechanism, data):
            ok = isinstance(data, LoginPassword) and data.login == user and data.password == password
            # handled=False: aiosmtpd itself answers a refusal with 535.
            return AuthResult(success=ok, handled=False, auth_data=data)

        options["authenticator"] = authenticator
        options["auth_require_tls"] = bool(args.tls)
    if args.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.tls[0], args.tls[1])
        options["tls_context"] = context
        options["require_starttls"] = True

    controller = Controller(Saver(args.folder, args.refuse), hostname="127.0.0.1", port=args.port, **options)
    controller.start()
    threading.Event().wait()   # until the test ends the process


if __name__ == "__main__":
    main()
