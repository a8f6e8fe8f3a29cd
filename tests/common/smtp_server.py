#!/usr/bin/python3
"""A local SMTP server for the tests and the demo (aiosmtpd), over real sockets.

Usage:
  smtp_server.py --port 0 --mode starttls|tls|plain --outbox DIR
                 [--cert FILE --key FILE | --ca-out FILE [--cert-names SANS]]
                 [--user U --password P]
                 [--fault drop-in-data|reject-recipient|stall] [--reject ADDRESS]...

Prints one line "smtp listening on 127.0.0.1:PORT" once it accepts connections. Every message
it accepts is filed under DIR as NNNN.eml (the bytes as received) and NNNN.json (envelope,
whether AUTH was used and as whom, and the message as Python's own mail parser reads it).
Exits with code 0 on SIGTERM or SIGINT, and when its standard input is a pipe that closes, so a
test that crashes takes the server along.
"""

import argparse
import asyncio
import email
import email.policy
import json
import logging
import os
import re
import signal
import ssl
import stat
import subprocess
import sys
import tempfile
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword, TLSSetupException

HOST = "127.0.0.1"


def parse_arguments():
    parser = argparse.ArgumentParser(description="Local SMTP server for tests and the demo.")
    parser.add_argument("--port", type=int, default=0, help="0: any free port")
    parser.add_argument("--mode", choices=["starttls", "tls", "plain"], required=True,
                        help="starttls: STARTTLS required; tls: TLS from the first byte")
    parser.add_argument("--outbox", required=True, help="folder for the received messages")
    parser.add_argument("--cert", help="server certificate (PEM); default: a throw-away one")
    parser.add_argument("--key", help="private key of --cert (PEM)")
    parser.add_argument("--ca-out", help="where to write the throw-away CA certificate (PEM)")
    parser.add_argument("--cert-names", default="IP:127.0.0.1,DNS:localhost",
                        help="subject alternative names of the throw-away certificate")
    parser.add_argument("--user", help="require AUTH (PLAIN or LOGIN) as this user")
    parser.add_argument("--password", help="the password of --user")
    parser.add_argument("--fault", choices=["drop-in-data", "reject-recipient", "stall"])
    parser.add_argument("--reject", action="append", default=[], metavar="ADDRESS",
                        help="refuse this one recipient with 550 (repeatable)")
    args = parser.parse_args()
    if bool(args.cert) != bool(args.key):
        parser.error("--cert and --key go together")
    if args.cert and args.ca_out:
        parser.error("--ca-out is for the throw-away certificate; not with --cert")
    if bool(args.user) != (args.password is not None):
        parser.error("--user and --password go together")
    return args


def openssl(*arguments):
    result = subprocess.run(["openssl", *arguments], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, check=False)
    if result.returncode != 0:
        raise RuntimeError("openssl %s failed: %s"
                           % (arguments[0], result.stdout.decode(errors="replace")))


def make_certificates(folder, names):
    """A throw-away CA and a server certificate it signed for `names` (subjectAltName)."""
    ca_key = os.path.join(folder, "ca.key")
    ca_cert = os.path.join(folder, "ca.pem")
    key = os.path.join(folder, "server.key")
    request = os.path.join(folder, "server.csr")
    cert = os.path.join(folder, "server.pem")
    extensions = os.path.join(folder, "server.ext")
    curve = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *curve, "-keyout", ca_key, "-out", ca_cert, "-days", "30",
            "-subj", "/CN=Volantix test mail CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", "-new", *curve, "-keyout", key, "-out", request,
            "-subj", "/CN=Volantix test mail server")
    with open(extensions, "w", encoding="ascii") as f:
        f.write("basicConstraints=critical,CA:FALSE\n"
                "keyUsage=critical,digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\n"
                "subjectAltName=%s\n" % names)
    openssl("x509", "-req", "-in", request, "-CA", ca_cert, "-CAkey", ca_key,
            "-CAcreateserial", "-days", "30", "-extfile", extensions, "-out", cert)
    return ca_cert, cert, key


class Outbox:
    """Files messages as NNNN.eml + NNNN.json, numbering on from what the folder holds."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        numbers = [int(m.group(1)) for m in
                   (re.fullmatch(r"(\d+)\.(?:eml|json)", n) for n in os.listdir(folder)) if m]
        self.last = max(numbers, default=0)

    def _write(self, name, data):
        # Write beside, then rename: a reader never sees half a file.
        fd, temporary = tempfile.mkstemp(dir=self.folder, prefix=".part-")
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.replace(temporary, os.path.join(self.folder, name))

    def file(self, raw, record):
        self.last += 1
        stem = "%04d" % self.last
        self._write(stem + ".eml", raw)
        # The .json comes last: once it is there, the message is complete.
        self._write(stem + ".json",
                    json.dumps(record, indent=2, ensure_ascii=False).encode("utf-8"))
        return stem


def parse_message(raw):
    """What a standard mail reader makes of the message, for the tests to compare."""
    message = email.message_from_bytes(raw, policy=email.policy.default)
    headers = [[name, str(value)] for name, value in message.items()]
    body = None
    try:
        part = message.get_body(preferencelist=("html", "plain"))
        if part is not None:
            body = part.get_content()
    except (LookupError, ValueError) as error:
        body = None
        headers.append(["X-Test-Parse-Error", str(error)])
    return {
        "headers": headers,
        "subject": str(message["Subject"]) if message["Subject"] is not None else None,
        "content_type": message.get_content_type(),
        "body": body,
        "defects": [type(d).__name__ for d in message.defects],
    }


class Handler:
    def __init__(self, outbox, fault, rejected):
        self.outbox = outbox
        self.fault = fault
        self.rejected = {address.lower() for address in rejected}

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.fault == "reject-recipient" or address.lower() in self.rejected:
            return "550 5.1.1 Recipient rejected"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        auth_user = None
        if session.authenticated and isinstance(session.auth_data, LoginPassword):
            auth_user = session.auth_data.login.decode("utf-8", errors="replace")
        transport = server.transport
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "auth": bool(session.authenticated),
            "auth_user": auth_user,
            "tls": transport is not None and transport.get_extra_info("ssl_object") is not None,
        }
        record.update(parse_message(raw))
        stem = self.outbox.file(raw, record)
        print("smtp received %s from %s for %d recipient(s)"
              % (stem, envelope.mail_from, len(envelope.rcpt_tos)), file=sys.stderr, flush=True)
        return "250 Message accepted for delivery"


class FaultySMTP(SMTP):
    """aiosmtpd's server, with the connection dropped after the first line of DATA."""

    def __init__(self, handler, fault, **kwargs):
        super().__init__(handler, **kwargs)
        self.fault = fault

    async def smtp_DATA(self, arg):
        if self.fault != "drop-in-data" or not self.envelope.rcpt_tos:
            return await super().smtp_DATA(arg)
        await self.push("354 End data with <CR><LF>.<CR><LF>")
        await self._reader.readuntil(b"\r\n")
        self.transport.abort()


class Silent(asyncio.Protocol):
    """Takes the connection and never says a word (the "stall" fault)."""

    def connection_made(self, transport):
        self.transport = transport


def make_authenticator(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        ok = (auth_data.login == user.encode("utf-8")
              and auth_data.password == password.encode("utf-8"))
        # A failure is answered 535 by aiosmtpd.
        if not ok:
            return AuthResult(success=False, handled=False)
        return AuthResult(success=True, auth_data=auth_data)
    return authenticate


def stdin_is_watchable():
    # Only a pipe or socket tells of its writer's end; /dev/null or a terminal would end the
    # server at once or never.
    try:
        mode = os.fstat(sys.stdin.fileno()).st_mode
    except (OSError, ValueError):
        return False
    return stat.S_ISFIFO(mode) or stat.S_ISSOCK(mode)


async def serve(args, tls_context):
    loop = asyncio.get_running_loop()
    stop = loop.create_future()

    def request_stop():
        if not stop.done():
            stop.set_result(None)

    for signum in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(signum, request_stop)
    if stdin_is_watchable():
        stdin = sys.stdin.buffer.raw

        def on_stdin():
            try:
                data = os.read(stdin.fileno(), 4096)
            except OSError:
                data = b""
            if not data:
                loop.remove_reader(stdin.fileno())
                request_stop()
        loop.add_reader(stdin.fileno(), on_stdin)

    outbox = Outbox(args.outbox)
    handler = Handler(outbox, args.fault, args.reject)
    smtp_options = {
        "hostname": "localhost",
        "ident": "Volantix test SMTP",
        "enable_SMTPUTF8": False,
        "loop": loop,
    }
    if args.user:
        smtp_options.update(authenticator=make_authenticator(args.user, args.password),
                            auth_required=True)
    if args.mode == "starttls":
        smtp_options.update(tls_context=tls_context, require_starttls=True)
    else:
        # With TLS from the first byte aiosmtpd does not know the line is encrypted;
        # in plain mode the tests want AUTH offered anyway.
        smtp_options.update(auth_require_tls=False)

    if args.fault == "stall":
        def factory():
            return Silent()
    else:
        def factory():
            return FaultySMTP(handler, args.fault, **smtp_options)

    server = await loop.create_server(
        factory, host=HOST, port=args.port,
        ssl=tls_context if args.mode == "tls" and args.fault != "stall" else None)
    port = server.sockets[0].getsockname()[1]
    print("smtp listening on %s:%d" % (HOST, port), flush=True)
    await stop
    server.close()
    # Open connections (a stalled one, a test that gave up) must not hold the exit.
    for task in asyncio.all_tasks(loop):
        if task is not asyncio.current_task():
            task.cancel()


def is_client_failure(record):
    error = record.exc_info[1] if record.exc_info else None
    while error is not None:
        if isinstance(error, (ssl.SSLError, ConnectionError, TLSSetupException)):
            return True
        error = error.__cause__ or error.__context__
    return False


def main():
    args = parse_arguments()
    # aiosmtpd's own notices (deprecations, each connection) would drown the test log, and so
    # would the tracebacks of clients that refuse the certificate or hang up, which tests do
    # on purpose. Other errors (a fault in this script) still show.
    mail_log = logging.getLogger("mail.log")
    mail_log.setLevel(logging.ERROR)
    mail_log.addFilter(lambda record: not is_client_failure(record))
    # AUTH without STARTTLS is what the "tls" mode is for: the line is encrypted from the start.
    warnings.filterwarnings("ignore", message="Requiring AUTH while not requiring TLS")
    tls_context = None
    with tempfile.TemporaryDirectory(prefix="volantix-smtp-") as scratch:
        if args.mode != "plain":
            if args.cert:
                cert, key = args.cert, args.key
            else:
                ca_cert, cert, key = make_certificates(scratch, args.cert_names)
                if args.ca_out:
                    with open(ca_cert, "rb") as source, open(args.ca_out, "wb") as target:
                        target.write(source.read())
            tls_context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            tls_context.minimum_version = ssl.TLSVersion.TLSv1_2
            tls_context.load_cert_chain(cert, key)
        asyncio.run(serve(args, tls_context))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (RuntimeError, OSError) as error:
        print("smtp_server: %s" % error, file=sys.stderr, flush=True)
        sys.exit(1)
