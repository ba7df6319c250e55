#!/usr/bin/env python3
"""Packs the patch scripts into the package "pch": a zip archive without extension holding
every *.sql of the patch folder under its bare name, in name order, with fixed time stamps
(the same scripts give the same bytes). The package is left read-only.

    make-pch.py OUTPUT FOLDER
"""
import os
import sys
import zipfile


def main():
    out, folder = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(folder) if n.endswith(".sql"))
    tmp = out + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
        for n in names:
            info = zipfile.ZipInfo(n, date_time=(2000, 1, 1, 0, 0, 0))
            info.external_attr = 0o100444 << 16
            info.create_system = 3
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, n), "rb") as f:
                z.writestr(info, f.read())
    os.chmod(tmp, 0o444)
    if os.path.exists(out):
        os.chmod(out, 0o644)
        os.remove(out)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
