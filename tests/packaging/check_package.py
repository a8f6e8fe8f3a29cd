#!/usr/bin/env python3
"""The installed tree and the Debian package of a built tree, checked as a distribution would.

    check_package.py BUILD_DIR

Installs into a scratch folder (DESTDIR) and checks the files, the menu entry with
desktop-file-validate and the metainfo with appstreamcli; then makes the package with cpack
and reads its control fields and contents back with dpkg-deb. Exits non-zero with the reasons.
"""

import pathlib
import subprocess
import sys
import tempfile

APP_ID = "org.volantix.Volantix"
FILES = [
    "usr/bin/volantix",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
]
# Loaded at run time, so only the package's own list can bring them.
RUN_TIME_DEPENDS = ["libcurl4", "libssl3", "libsecret-1-0", "qt6-qpa-plugins", "qt6-translations-l10n"]
# Linked, so dpkg-shlibdeps must have found them.
LINKED_DEPENDS = ["libqt6widgets6", "libqt6printsupport6", "libqt6keychain1", "libc6"]

problems = []


def run(args, **kwargs):
    result = subprocess.run([str(a) for a in args], capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        problems.append(f"{' '.join(str(a) for a in args)} failed ({result.returncode}):\n"
                        f"{result.stdout}{result.stderr}")
    return result.stdout


def check(condition, what):
    if not condition:
        problems.append(what)


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch) / "root"
        run(["cmake", "--install", build, "--prefix", "/usr"], env={"DESTDIR": str(root),
                                                                   "PATH": "/usr/bin:/bin"})
        installed = sorted(str(p.relative_to(root)) for p in root.rglob("*") if p.is_file())
        check(installed == sorted(FILES), f"installed files: {installed}")
        check((root / FILES[0]).stat().st_mode & 0o111 if (root / FILES[0]).exists() else False,
              "the program is not executable")
        run(["desktop-file-validate", root / FILES[1]])
        desktop = (root / FILES[1]).read_text() if (root / FILES[1]).exists() else ""
        check("\nExec=volantix\n" in desktop, "the menu entry does not start volantix")
        check(f"\nIcon={APP_ID}\n" in desktop, "the menu entry names another icon")
        run(["appstreamcli", "validate", "--no-net", root / FILES[3]])

        packages = pathlib.Path(scratch) / "packages"
        run(["cpack", "-G", "DEB", "--config", build / "CPackConfig.cmake", "-B", packages])
        debs = sorted(packages.glob("volantix_*.deb"))
        check(len(debs) == 1, f"packages made: {debs}")
        if debs:
            deb = debs[0]
            fields = {}
            for line in run(["dpkg-deb", "-f", deb]).splitlines():
                key, _, value = line.partition(": ")
                fields[key] = value
            check(fields.get("Package") == "volantix", f"Package: {fields.get('Package')}")
            version = (build / "CMakeCache.txt").read_text().split("CMAKE_PROJECT_VERSION:STATIC=")
            version = version[1].split()[0] if len(version) > 1 else "?"
            check(fields.get("Version") == version, f"Version: {fields.get('Version')}, "
                                                    f"project {version}")
            check(fields.get("Architecture") == run(["dpkg", "--print-architecture"]).strip(),
                  f"Architecture: {fields.get('Architecture')}")
            check("Description" in fields and ";" not in fields["Description"],
                  f"Description: {fields.get('Description')}")
            depends = [d.split()[0] for d in fields.get("Depends", "").split(", ")]
            for package in RUN_TIME_DEPENDS + LINKED_DEPENDS:
                check(package in depends, f"Depends lacks {package}: {fields.get('Depends')}")
            contents = {line.split()[-1].lstrip(".") for line in
                        run(["dpkg-deb", "-c", deb]).splitlines() if not line.endswith("/")}
            check(contents == {"/" + f for f in FILES}, f"package contents: {sorted(contents)}")
    if problems:
        print("\n".join(problems))
        return 1
    print("install tree, validators and package: as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
