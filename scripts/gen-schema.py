#!/usr/bin/env python3
"""Makes the database scripts and the recordset classes from the table descriptions.

A description file (database/NN-area.tables) names each table or view once, with its
columns in exchange order; from it come both the DDL (NN-area.sql) and, for the entries
that name a class, the recordset class of the library that owns it.

    table NAME                      a table (view NAME: a view)
      class CName LIB "SQL" [base CBase] [dyncreate] [connect "TEXT"]
      idgen                         sequence GEN_NAME_ID and procedure GET_ID_NAME
      COLUMN TYPE [key] [notnull] [unique] [default SQL] [init C++] [db SQLTYPE]
      as                            (views) the SELECT, up to a line "end"
      ...
      end
      index NAME (COLUMNS)          an index on the table

TYPE: text, text(N), long, long-fk, int, double, timestamp, date-time, time.
COLUMN is written as the recordset exchanges it ("[ID]", "Recapito").

Usage:
    gen-schema.py sql OUTDIR FILE...            DDL of every file, plus copies of *.sql
    gen-schema.py list LIB FILE...              the class files LIB gets (for CMake)
    gen-schema.py classes LIB OUTDIR FILE...    writes those class files
"""
import os
import re
import shlex
import shutil
import sys

TYPES = {
    "text": ("QString", "RFX_Text", "VARCHAR(255)"),
    "long": ("long", "RFX_Long", "INTEGER"),
    "long-fk": ("long", "CDorvoRecordset::RFX_LongFK", "INTEGER"),
    "int": ("short", "RFX_Int", "SMALLINT"),
    "double": ("double", "RFX_Double", "DOUBLE PRECISION"),
    "timestamp": ("TIMESTAMP_STRUCT", "RFX_Date", "TIMESTAMP"),
    "date-time": ("COleDateTime", "RFX_Date", "TIMESTAMP"),
    "time": ("CTime", "RFX_Date", "TIMESTAMP"),
}


class Column:
    def __init__(self, name, typeword, opts, where):
        self.name = name
        m = re.fullmatch(r"text\((\d+)\)", typeword)
        self.length = int(m.group(1)) if m else (255 if typeword == "text" else 0)
        self.type = "text" if m else typeword
        if self.type not in TYPES:
            raise SystemExit(f"{where}: unknown type '{typeword}'")
        self.key = self.notnull = self.unique = False
        self.default = self.init = self.dbtype = None
        i = 0
        while i < len(opts):
            o = opts[i]
            if o == "key":
                self.key = self.notnull = True
            elif o == "notnull":
                self.notnull = True
            elif o == "unique":
                self.unique = True
            elif o in ("default", "init", "db"):
                i += 1
                setattr(self, "dbtype" if o == "db" else o, opts[i])
            else:
                raise SystemExit(f"{where}: unknown option '{o}'")
            i += 1

    @property
    def plain(self):
        n = self.name
        if n.startswith("[") and n.endswith("]"):
            return n[1:-1].upper()
        return n.upper()

    @property
    def member(self):
        n = self.name.strip("[]")
        return "m_" + re.sub(r"\W", "_", n)

    def ddl(self):
        if self.dbtype:
            t = self.dbtype
        elif self.type == "text":
            t = f"VARCHAR({self.length})"
        else:
            t = TYPES[self.type][2]
        s = f"{self.plain} {t}"
        if self.default is not None:
            s += f" DEFAULT {self.default}"
        if self.notnull:
            s += " NOT NULL"
        return s


class Entry:
    def __init__(self, kind, name, source):
        self.kind, self.name, self.source = kind, name.upper(), source
        self.columns, self.indexes = [], []
        self.cls = self.lib = self.sql = self.base = self.connect = None
        self.dyncreate = self.idgen = False
        self.body = []


def parse(path):
    entries, cur, in_body = [], None, False
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            where = f"{path}:{n}"
            line = raw.rstrip("\n")
            if in_body:
                if line.strip() == "end":
                    in_body = False
                else:
                    cur.body.append(line)
                continue
            s = line.split("#", 1)[0].strip() if not line.strip().startswith("#") else ""
            if not s:
                continue
            words = shlex.split(s)
            if words[0] in ("table", "view") and not line[0].isspace():
                cur = Entry(words[0], words[1], os.path.basename(path))
                entries.append(cur)
            elif cur is None:
                raise SystemExit(f"{where}: expected 'table' or 'view'")
            elif words[0] == "class":
                cur.cls, cur.lib, cur.sql = words[1], words[2], words[3]
                rest = words[4:]
                i = 0
                while i < len(rest):
                    if rest[i] == "base":
                        cur.base = rest[i + 1]
                        i += 2
                    elif rest[i] == "connect":
                        cur.connect = rest[i + 1]
                        i += 2
                    elif rest[i] == "dyncreate":
                        cur.dyncreate = True
                        i += 1
                    else:
                        raise SystemExit(f"{where}: unknown class option '{rest[i]}'")
            elif words[0] == "idgen":
                cur.idgen = True
            elif words[0] == "as":
                in_body = True
            elif words[0] == "index":
                cur.indexes.append((words[1], " ".join(words[2:])))
            else:
                cur.columns.append(Column(words[0], words[1], words[2:], where))
    return entries


def ddl(entries):
    out = ["-- Made from the table descriptions: edit the .tables file, not this one.", ""]
    procs = []
    for e in entries:
        if e.kind == "table":
            cols = [c.ddl() for c in e.columns]
            keys = [c.plain for c in e.columns if c.key]
            if keys:
                cols.append(f"CONSTRAINT PK_{e.name} PRIMARY KEY ({', '.join(keys)})")
            for c in e.columns:
                if c.unique:
                    cols.append(f"CONSTRAINT UQ_{e.name}_{c.plain} UNIQUE ({c.plain})")
            out.append(f"CREATE TABLE {e.name} (\n    " + ",\n    ".join(cols) + "\n);")
            for name, cols_ in e.indexes:
                out.append(f"CREATE INDEX {name} ON {e.name} {cols_};")
            if e.idgen:
                out.append(f"CREATE SEQUENCE GEN_{e.name}_ID;")
                procs.append(
                    f"CREATE PROCEDURE GET_ID_{e.name} RETURNS (ID INTEGER) AS\n"
                    f"BEGIN\n  ID = NEXT VALUE FOR GEN_{e.name}_ID;\nEND^")
            out.append("")
    for e in entries:
        if e.kind == "view":
            names = ", ".join(c.plain for c in e.columns)
            out.append(f"CREATE VIEW {e.name} ({names}) AS\n" + "\n".join(e.body).rstrip() + ";")
            out.append("")
    if procs:
        out.append("SET TERM ^ ;")
        out.extend(procs)
        out.append("SET TERM ; ^")
    return "\n".join(out) + "\n"


def class_files(entries, lib):
    return [e for e in entries if e.cls and e.lib == lib]


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def gen_class(e, lib, by_class):
    base = e.base or ("CDorvoRecordset" if any(c.type == "long-fk" for c in e.columns) else "CRecordset")
    includes = set()
    if base == "CRecordset":
        includes.add('"platform/CRecordset.h"')
    elif base == "CDorvoRecordset":
        includes.add('"dblib/CDorvoRecordset.h"')
    else:
        b = by_class[base]
        includes.add(f'"{b.lib}/{base}.h"')
    types = {c.type for c in e.columns}
    if "timestamp" in types:
        includes.add('"platform/TIMESTAMP_STRUCT.h"')
    if "date-time" in types:
        includes.add('"platform/COleDateTime.h"')
    if "time" in types:
        includes.add('"platform/CTime.h"')
    header = [f"// Made from database/{e.source}: edit the description, not this file.",
              "#pragma once"]
    header += [f"#include {i}" for i in sorted(includes)]
    header += ["", f"class {e.cls} : public {base} {{",
               f"    {'DECLARE_DYNCREATE' if e.dyncreate else 'DECLARE_DYNAMIC'}({e.cls})",
               "public:",
               f"    explicit {e.cls}(CDatabase* pDatabase = nullptr);", ""]
    for c in e.columns:
        header.append(f"    {TYPES[c.type][0]} {c.member};")
    header += ["", "    QString GetDefaultConnect() override;",
               "    QString GetDefaultSQL() override;",
               "    void DoFieldExchange(CFieldExchange* pFX) override;", "};", ""]

    init = []
    for c in e.columns:
        if c.init is not None:
            init.append(f"    {c.member} = {c.init};")
        elif c.type == "text":
            pass
        elif c.type in ("long", "long-fk", "int"):
            init.append(f"    {c.member} = 0;")
        elif c.type == "double":
            init.append(f"    {c.member} = 0.0;")
        elif c.type == "timestamp":
            init.append(f"    {c.member} = TIMESTAMP_STRUCT{{0, 0, 0, 0, 0, 0, 0}};")
        elif c.type == "date-time":
            init.append(f"    {c.member} = COleDateTime(0.0);")
        elif c.type == "time":
            init.append(f"    {c.member} = CTime(time_t(0));")
    n = len(e.columns)
    src = [f"// Made from database/{e.source}: edit the description, not this file.",
           f'#include "{lib}/{e.cls}.h"', "",
           f"{'IMPLEMENT_DYNCREATE' if e.dyncreate else 'IMPLEMENT_DYNAMIC'}({e.cls}, {base})", "",
           f"{e.cls}::{e.cls}(CDatabase* pDatabase) : {base}(pDatabase) {{"]
    src += init
    src += [f"    m_nFields {'+=' if e.base else '='} {n};", "    m_nDefaultType = snapshot;", "}", "",
            f"QString {e.cls}::GetDefaultConnect() {{ return QStringLiteral({quote(e.connect or 'ODBC;DSN=')}); }}",
            "",
            f"QString {e.cls}::GetDefaultSQL() {{ return QStringLiteral({quote(e.sql)}); }}", "",
            f"void {e.cls}::DoFieldExchange(CFieldExchange* pFX) {{"]
    if e.base:
        src.append(f"    {base}::DoFieldExchange(pFX);")
    src.append("    pFX->SetFieldType(CFieldExchange::outputColumn);")
    for c in e.columns:
        fn = TYPES[c.type][1]
        if c.type == "text":
            src.append(f"    {fn}(pFX, {quote(c.name)}, {c.member}, {c.length});")
        else:
            src.append(f"    {fn}(pFX, {quote(c.name)}, {c.member});")
    src += ["}", ""]
    return "\n".join(header), "\n".join(src)


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    cmd = sys.argv[1]
    if cmd == "sql":
        outdir, files = sys.argv[2], sys.argv[3:]
        os.makedirs(outdir, exist_ok=True)
        wanted = set()
        for f in files:
            base = os.path.basename(f)
            if f.endswith(".tables"):
                name = base[:-len(".tables")] + ".sql"
                write_if_changed(os.path.join(outdir, name), ddl(parse(f)))
            else:
                name = base
                with open(f, encoding="utf-8") as src:
                    write_if_changed(os.path.join(outdir, name), src.read())
            wanted.add(name)
        for old in os.listdir(outdir):
            if old not in wanted:
                os.remove(os.path.join(outdir, old))
        return
    lib = sys.argv[2]
    if cmd == "list":
        files = sys.argv[3:]
        names = []
        for f in files:
            for e in class_files(parse(f), lib):
                names += [f"{e.cls}.h", f"{e.cls}.cpp"]
        print(";".join(names))
        return
    if cmd == "classes":
        outdir, files = sys.argv[3], sys.argv[4:]
        entries = [e for f in files for e in parse(f)]
        by_class = {e.cls: e for e in entries if e.cls}
        os.makedirs(outdir, exist_ok=True)
        for e in entries:
            if e.cls and e.lib == lib:
                h, c = gen_class(e, lib, by_class)
                write_if_changed(os.path.join(outdir, f"{e.cls}.h"), h)
                write_if_changed(os.path.join(outdir, f"{e.cls}.cpp"), c)
        return
    raise SystemExit(__doc__)


if __name__ == "__main__":
    main()
