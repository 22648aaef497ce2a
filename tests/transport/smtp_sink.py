"""An SMTP server for the interoperability tests: Debian's aiosmtpd on 127.0.0.1, saving every
message it accepts into a folder.

    /usr/bin/python3 smtp_sink.py PORT FOLDER [USER PASSWORD]

For each message N (1, 2, ...) it writes msgN.eml (the raw data as received, dot-unstuffed) and
then msgN.json, which the tests wait for: the envelope, the user that logged in, and what
Python's email package reads from the message (subject decoded, each leaf part with its type,
file name, Content-ID and decoded bytes as hex). With USER and PASSWORD it offers AUTH LOGIN
without TLS and accepts only that pair.
"""
import asyncio
import email
import email.header
import email.policy
import json
import os
import sys
import logging

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword, syntax


class Server(SMTP):
    """aiosmtpd made to meet clients as Postfix and Exchange do in the two points where it
    stands apart: it asks "User Name" where they ask "Username:", and it matches the mechanism
    name of AUTH letter for letter where they take "AUTH Login" as well as "AUTH LOGIN"."""
    AuthLoginUsernameChallenge = "Username:"
    AuthLoginPasswordChallenge = "Password:"

    @syntax("AUTH <mechanism>")
    async def smtp_AUTH(self, arg):
        words = arg.split(" ", 1) if arg else []
        if words:
            words[0] = words[0].upper()
        return await super().smtp_AUTH(" ".join(words))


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
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, "msg%d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        login = session.auth_data.login.decode("latin-1") if session.authenticated else ""
        summary = {"mailFrom": envelope.mail_from, "mailOptions": envelope.mail_options,
                   "rcptTos": envelope.rcpt_tos, "login": login}
        summary.update(describe(envelope.original_content))
        with open(base + ".json.part", "w", encoding="utf-8") as f:
            json.dump(summary, f)
        os.replace(base + ".json.part", base + ".json")
        return "250 OK saved"


def main():
    # aiosmtpd warns about a deprecated session field that it fills itself on every login.
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    port, folder = int(sys.argv[1]), sys.argv[2]
    options = {}
    if len(sys.argv) > 4:
        user, password = sys.argv[3].encode(), sys.argv[4].encode()

        def authenticator(server, session, envelope, mechanism, data):
            ok = isinstance(data, LoginPassword) and data.login == user and data.password == password
            # handled=False: aiosmtpd itself answers a refusal with 535.
            return AuthResult(success=ok, handled=False, auth_data=data)

        options = {"auth_require_tls": False, "authenticator": authenticator}
    loop = asyncio.new_event_loop()
    saver = Saver(folder)
    loop.run_until_complete(loop.create_server(
        lambda: Server(saver, decode_data=False, **options), host="127.0.0.1", port=port))
    loop.run_forever()


if __name__ == "__main__":
    main()
