#!/usr/bin/env python3
"""Makes the database scripts and the recordset classes from the table descriptions.

A description file (database/NN-area.tables) names each table, view, procedure, trigger
and sequence once; from it come both the DDL (NN-area.sql) and, for the entries that name
a class, the recordset class of the library that owns it. The complete format is
described in database/README.md; in short:

    table NAME | view NAME          an entry; its lines follow, indented
      class CName LIB "SQL" [base CBase] [dyncreate] [connect "TEXT"]
      idgen [fill] [start N]        GEN_NAME_ID and GET_ID_NAME (fill: a trigger fills
                                    a key an insert leaves out)
      COLUMN TYPE [OPTIONS]         key notnull unique identity default SQL init VALUE
                                    db SQLTYPE fk TABLE[(COLUMN)] on-delete RULE
                                    number (a text column holding an invariant number)
                                    unbound (a column the class leaves out; on a table,
                                    neither a key nor a not-null one)
      temporary                     (tables) a global temporary table, rows per connection
      index NAME [unique] [descending] (COLUMNS)
      foreign [NAME] (COLUMNS) references TABLE [(COLUMNS)] [on-delete RULE]
      check [NAME] (CONDITION)
      trigger NAME TIMING [position N] [file PATH]   then "as" ... "end" unless file
      rows (COLUMNS)                seed rows, one VALUES list a line, up to "end"
      as                            (views) the SELECT, up to a line "end"
    procedure NAME [SIGNATURE]      then "as" ... "end", or "file PATH"
    trigger NAME for RELATION TIMING [position N] [file PATH]
    sequence NAME [start N]

TYPE: text, text(N), long, long-fk, int, double, timestamp, date-time, time.

Usage:
    gen-schema.py sql OUTDIR FILE...            DDL of every description, copies of *.sql
    gen-schema.py check FILE...                 validation only
    gen-schema.py list LIB FILE...              the class files LIB gets (for CMake)
    gen-schema.py classes LIB OUTDIR FILE...    writes those class files
    gen-schema.py deps FILE...                  the files the descriptions read (for CMake)

Errors are printed as "file:line: message", every one, and the exit code is 1.
"""
import hashlib
import copy
import os
import re
import sys

# type word -> (C++ member, exchange routine, SQL type)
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

DELETE_RULES = {"cascade": "CASCADE", "set-null": "SET NULL", "set-default": "SET DEFAULT",
                "no-action": "NO ACTION"}
PLATFORM_BASES = {"CRecordset": '"platform/CRecordset.h"', "CDorvoRecordset": '"dblib/CDorvoRecordset.h"'}

MAX_IDENTIFIER = 31     # Firebird 3
MAX_ROW = 65535         # bytes of a stored row
MAX_VARCHAR = 32765     # characters of a WIN1252 VARCHAR
VIEW_KEY_TABLE = "CORVA_VIEW_KEY"
# A number text (a text column marked "number"): empty, or an optional minus, 1 to 12 digits
# and, after a point, 1 to 6 decimals. Every such text casts to NUMERIC(18,4) and
# NUMERIC(18,6) and parses as a Decimal; anything else is refused on write by a trigger
# raising NUMBER_TEXT_EXCEPTION with the column and the text.
NUMBER_TEXT_DIGITS, NUMBER_TEXT_DECIMALS = 12, 6
NUMBER_TEXT_PATTERN = f"[-]?[0-9]{{1,{NUMBER_TEXT_DIGITS}}}(.[0-9]{{1,{NUMBER_TEXT_DECIMALS}}})?"
NUMBER_TEXT_EXCEPTION = "E_TESTO_NUMERO"
NUMBER_TEXT_MESSAGE = ("La colonna @1 non accetta il valore \"@2\": un numero si scrive con le sole cifre, "
                       f"il segno meno e il punto decimale, con al più {NUMBER_TEXT_DIGITS} cifre intere "
                       f"e {NUMBER_TEXT_DECIMALS} decimali.")
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_$]*")


class SchemaError(Exception):
    pass


class Errors:
    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append(f"{where}: {message}")

    def raise_if_any(self):
        if self.items:
            raise SchemaError("\n".join(self.items))


def plain(name):
    """The name as the database stores it: [X] and bare names upper-case, "X" as written."""
    n = name.strip()
    if n.startswith("[") and n.endswith("]"):
        return n[1:-1].upper()
    if n.startswith('"') and n.endswith('"') and len(n) >= 2:
        return n[1:-1].replace('""', '"')
    return n.upper()


def q(ident):
    return '"' + ident.replace('"', '""') + '"'


def short_name(name):
    """A name the engine accepts: over 31 characters it is cut and given a stable suffix."""
    if len(name) <= MAX_IDENTIFIER:
        return name
    digest = hashlib.md5(name.encode()).hexdigest()[:4].upper()
    return name[:MAX_IDENTIFIER - 5] + "_" + digest


# ---------------------------------------------------------------------------------------
# Reading

def tokenize(text, where, errors):
    """Words of an entry line. A word may hold '...' SQL literals and (...) groups with
    blanks inside; a word opening with a double quote is a text ("..." with \\" and \\\\).
    '#' opens a comment at the start of a word. Returns (is_text, value) pairs."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c.isspace():
            i += 1
            continue
        if c == "#":
            break
        if c == '"':
            i += 1
            val = []
            while i < n and text[i] != '"':
                if text[i] == "\\" and i + 1 < n:
                    i += 1
                val.append(text[i])
                i += 1
            if i >= n:
                errors.add(where, "unterminated text (missing '\"')")
                return out
            i += 1
            out.append((True, "".join(val)))
            continue
        start, depth = i, 0
        while i < n and (depth > 0 or not text[i].isspace()):
            ch = text[i]
            if ch in "'\"":
                end = text.find(ch, i + 1)
                while end >= 0 and end + 1 < n and text[end + 1] == ch:
                    end = text.find(ch, end + 2)
                if end < 0:
                    errors.add(where, f"unterminated quoted text ({ch} missing)")
                    return out
                i = end + 1
                continue
            if ch == "(":
                depth += 1
            elif ch == ")":
                depth -= 1
                if depth < 0:
                    errors.add(where, "unbalanced ')'")
                    return out
            i += 1
        if depth > 0:
            errors.add(where, "unbalanced '('")
            return out
        out.append((False, text[start:i]))
    return out


def split_list(text):
    """The items of "(A, B)" or "A, B" split at top-level commas, quotes and groups kept."""
    t = text.strip()
    if t.startswith("(") and t.endswith(")") and matching_paren(t, 0) == len(t) - 1:
        t = t[1:-1]
    items, depth, cur, i = [], 0, [], 0
    while i < len(t):
        ch = t[i]
        if ch in "'\"":
            end = i + 1
            while True:
                end = t.find(ch, end)
                if end < 0:
                    end = len(t) - 1
                    break
                if end + 1 < len(t) and t[end + 1] == ch:
                    end += 2
                    continue
                break
            cur.append(t[i:end + 1])
            i = end + 1
            continue
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == "," and depth == 0:
            items.append("".join(cur).strip())
            cur = []
        else:
            cur.append(ch)
        i += 1
    last = "".join(cur).strip()
    if last or items:
        items.append(last)
    return items


def matching_paren(t, open_at):
    depth, i = 0, open_at
    while i < len(t):
        ch = t[i]
        if ch in "'\"":
            end = t.find(ch, i + 1)
            while end >= 0 and end + 1 < len(t) and t[end + 1] == ch:
                end = t.find(ch, end + 2)
            i = len(t) if end < 0 else end + 1
            continue
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return -1


class SqlType:
    """A column's SQL type with its stored size and alignment (Firebird's row format)."""
    PATTERNS = [
        (r"VARCHAR\((\d+)\)", lambda m: (int(m[1]) + 2, 2, int(m[1]))),
        (r"CHAR\((\d+)\)", lambda m: (int(m[1]), 1, int(m[1]))),
        (r"(NUMERIC|DECIMAL)\((\d+)(,\s*(\d+))?\)", None),
        (r"SMALLINT", lambda m: (2, 2, 0)),
        (r"(INTEGER|INT)", lambda m: (4, 4, 0)),
        (r"BIGINT", lambda m: (8, 8, 0)),
        (r"FLOAT", lambda m: (4, 4, 0)),
        (r"DOUBLE PRECISION", lambda m: (8, 8, 0)),
        (r"DATE", lambda m: (4, 4, 0)),
        (r"TIME", lambda m: (4, 4, 0)),
        (r"TIMESTAMP", lambda m: (8, 4, 0)),
        (r"BOOLEAN", lambda m: (1, 1, 0)),
        (r"BLOB(\s+SUB_TYPE\s+(TEXT|BINARY|0|1))?", lambda m: (8, 4, 0)),
    ]

    def __init__(self, text):
        self.text = re.sub(r"\s+", " ", text.strip()).upper()
        self.size = self.align = None
        self.exact_numeric = False
        for pattern, fn in self.PATTERNS:
            m = re.fullmatch(pattern, self.text)
            if not m:
                continue
            if fn is None:
                p, s = int(m[2]), int(m[4] or 0)
                if not 1 <= p <= 18 or s > p:
                    return
                small = 4 if m[1] == "NUMERIC" else 0   # DECIMAL(1..4) is stored as INTEGER
                self.size = 2 if p <= small else (4 if p <= 9 else 8)
                self.align = self.size
                self.exact_numeric = s > 0
            else:
                self.size, self.align, length = fn(m)
                if "CHAR" in self.text and not 1 <= length <= (MAX_VARCHAR if "VAR" in self.text else 32767):
                    self.size = None
                    return
            return

    @property
    def known(self):
        return self.size is not None


class Column:
    def __init__(self, name, typeword, where):
        self.name, self.where = name, where
        self.plain = plain(name)
        m = re.fullmatch(r"text\((\d+)\)", typeword)
        self.length = int(m.group(1)) if m else (255 if typeword == "text" else 0)
        self.type = "text" if m else typeword
        self.key = self.notnull = self.unique = self.identity = False
        self.unbound = False      # a view column the class does not exchange
        self.number = False       # a text column holding a number text, checked on write
        self.default = self.init = self.dbtype = self.fk = None
        self.init_is_text = False
        self.on_delete = None

    @property
    def member(self):
        return "m_" + re.sub(r"\W", "_", self.name.strip('[]"'))

    def sql_type(self):
        if self.dbtype:
            return self.dbtype
        if self.type == "text":
            return f"VARCHAR({self.length})"
        return TYPES[self.type][2]


class Block:
    """Lines of SQL kept exactly, from the line after "as" (or "rows") up to "end"."""
    def __init__(self, where):
        self.where, self.lines, self.closed = where, [], False

    @property
    def text(self):
        return "\n".join(self.lines).rstrip()


class Trigger:
    def __init__(self, name, relation, timing, position, where):
        self.name, self.relation, self.timing, self.position, self.where = name, relation, timing, position, where
        self.body = None
        self.file = None

    def body_text(self):
        return self.body


class Procedure:
    def __init__(self, name, signature, where):
        self.name, self.signature, self.where = name, signature, where
        self.body = None


class Sequence:
    def __init__(self, name, start, where):
        self.name, self.start, self.where = name, start, where


class Entry:
    def __init__(self, kind, name, where, source):
        self.kind, self.name, self.where, self.source = kind, plain(name), where, source
        self.columns, self.indexes, self.checks, self.foreigns, self.triggers = [], [], [], [], []
        self.rows = []            # (columns, [(where, values)])
        self.cls = self.lib = self.sql = self.base = self.connect = None
        self.cls_where = None
        self.dyncreate = False
        self.idgen = self.idgen_fill = False
        self.idgen_start = None
        self.temporary = False    # a global temporary table: each connection sees its own rows
        self.body = None
        self.key_line = None      # (columns, where) of a 'key (COLUMNS)' line


class Description:
    def __init__(self, path, index):
        self.path, self.index = path, index
        self.base = os.path.basename(path)
        self.entries, self.procedures, self.triggers, self.sequences = [], [], [], []


def parse(path, index, errors):
    d = Description(path, index)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    cur = None          # the entry, procedure or top-level trigger the indented lines belong to
    block = None        # an open as/rows block
    block_owner = None
    pending = None      # a trigger or procedure waiting for its "as"
    for n, raw in enumerate(lines, 1):
        where = f"{path}:{n}"
        if block is not None:
            if raw.strip() == "end":
                block.closed = True
                block = None
            else:
                block.lines.append(raw)
            continue
        words = tokenize(raw, where, errors)
        if not words:
            continue
        first = words[0][1]
        if not raw[0].isspace():
            pending = None
            cur = None
            kind = first
            if kind in ("table", "view"):
                if len(words) != 2:
                    errors.add(where, f"'{kind}' takes one name")
                    continue
                cur = Entry(kind, words[1][1], where, d.base)
                d.entries.append(cur)
            elif kind == "procedure":
                if len(words) < 2:
                    errors.add(where, "'procedure' needs a name")
                    continue
                sig = raw.split(None, 2)[2].strip() if len(raw.split(None, 2)) > 2 else ""
                sig = strip_comment(sig)
                cur = Procedure(plain(words[1][1]), sig, where)
                d.procedures.append(cur)
                pending = cur
            elif kind == "trigger":
                t = parse_trigger(words[1:], where, errors, top_level=True)
                if t:
                    d.triggers.append(t)
                    cur = t
                    pending = t if t.file is None else None
            elif kind == "sequence":
                if len(words) not in (2, 4) or (len(words) == 4 and words[2][1] != "start"):
                    errors.add(where, "expected 'sequence NAME [start N]'")
                    continue
                start = parse_int(words[3][1], where, errors) if len(words) == 4 else None
                d.sequences.append(Sequence(plain(words[1][1]), start, where))
            else:
                errors.add(where, f"expected 'table', 'view', 'procedure', 'trigger' or 'sequence', not '{first}'")
            continue
        if cur is None:
            errors.add(where, "an indented line outside any table, view, procedure or trigger")
            continue
        if first == "as" and len(words) == 1:
            target = pending if pending is not None else cur
            if isinstance(target, Entry) and target.kind != "view":
                errors.add(where, "'as' belongs to a view, a trigger or a procedure")
                continue
            if getattr(target, "body", None) is not None:
                errors.add(where, "a second 'as' block")
                continue
            block = Block(where)
            target.body = block
            pending = None
            continue
        if isinstance(cur, Procedure):
            if first == "file" and len(words) == 2:
                cur.body = read_file_body(path, words[1][1], where, errors)
                pending = None
            elif cur.body is None:
                cur.signature = (cur.signature + " " + strip_comment(raw.strip())).strip()
            else:
                errors.add(where, "a procedure ends with its body")
            continue
        if isinstance(cur, Trigger):
            errors.add(where, "a trigger takes only its 'as' block or 'file PATH'")
            continue
        e = cur
        if first == "class":
            parse_class(e, words, where, errors)
        elif first == "idgen":
            e.idgen = True
            i = 1
            while i < len(words):
                w = words[i][1]
                if w == "fill":
                    e.idgen_fill = True
                elif w == "start" and i + 1 < len(words):
                    i += 1
                    e.idgen_start = parse_int(words[i][1], where, errors)
                else:
                    errors.add(where, f"unknown idgen option '{w}'")
                i += 1
        elif first == "temporary" and len(words) == 1:
            if e.kind != "table":
                errors.add(where, "'temporary' belongs to a table")
            e.temporary = True
        elif first == "index":
            parse_index(e, words, where, errors)
        elif first == "key" and len(words) == 2 and words[1][1].startswith("("):
            if e.key_line:
                errors.add(where, f"{e.name} has a key already (at {e.key_line[1]})")
            e.key_line = ([plain(c) for c in split_list(words[1][1])], where)
        elif first == "foreign":
            parse_foreign(e, words, where, errors)
        elif first == "check":
            if len(words) == 2 and words[1][1].startswith("("):
                e.checks.append((None, words[1][1], where))
            elif len(words) == 3 and words[2][1].startswith("("):
                e.checks.append((plain(words[1][1]), words[2][1], where))
            else:
                errors.add(where, "expected 'check [NAME] (CONDITION)'")
        elif first == "trigger":
            t = parse_trigger(words[1:], where, errors, top_level=False)
            if t:
                t.relation = e.name
                t.relation_where = where
                e.triggers.append(t)
                pending = t if t.file is None else None
        elif first == "rows":
            if len(words) != 2 or not words[1][1].startswith("("):
                errors.add(where, "expected 'rows (COLUMNS)' followed by one VALUES list a line and 'end'")
                continue
            block = Block(where)
            e.rows.append(([plain(c) for c in split_list(words[1][1])], block))
        else:
            if len(words) < 2:
                errors.add(where, f"column '{first}' has no type")
                continue
            col = Column(first, words[1][1], where)
            col.in_view = e.kind == "view"
            if col.type not in TYPES:
                errors.add(where, f"unknown type '{words[1][1]}'")
                continue
            parse_column_options(col, words[2:], where, errors)
            e.columns.append(col)
    if block is not None:
        errors.add(block.where, "block not closed: a line 'end' is missing")
    for p in d.procedures:
        if p.body is None:
            errors.add(p.where, f"procedure {p.name} has no body ('as' ... 'end' or 'file PATH')")
    for t in d.triggers + [t for e in d.entries for t in e.triggers]:
        if t.body is None:
            errors.add(t.where, f"trigger {t.name} has no body ('as' ... 'end' or 'file PATH')")
    return d


def strip_comment(text):
    """Drops a '#' comment that starts a word outside quotes."""
    i, n = 0, len(text)
    while i < n:
        ch = text[i]
        if ch in "'\"":
            end = text.find(ch, i + 1)
            i = n if end < 0 else end + 1
            continue
        if ch == "#" and (i == 0 or text[i - 1].isspace()):
            return text[:i].rstrip()
        i += 1
    return text


def parse_int(text, where, errors):
    try:
        return int(text)
    except ValueError:
        errors.add(where, f"'{text}' is not a whole number")
        return None


def read_file_body(path, name, where, errors):
    full = os.path.join(os.path.dirname(path), name)
    if not os.path.isfile(full):
        errors.add(where, f"file '{name}' not found beside the description")
        return None
    b = Block(where)
    with open(full, encoding="utf-8") as f:
        b.lines = f.read().rstrip("\n").split("\n")
    b.closed = True
    b.file = full
    return b


def parse_class(e, words, where, errors):
    if len(words) < 4 or not words[3][0]:
        errors.add(where, 'expected \'class CName LIB "SQL" [base CBase] [dyncreate] [connect "TEXT"]\'')
        return
    if e.cls:
        errors.add(where, f"{e.name} has a class already")
        return
    e.cls, e.lib, e.sql, e.cls_where = words[1][1], words[2][1], words[3][1], where
    i = 4
    while i < len(words):
        w = words[i][1]
        if w == "base" and i + 1 < len(words):
            e.base = words[i + 1][1]
            i += 2
        elif w == "connect" and i + 1 < len(words) and words[i + 1][0]:
            e.connect = words[i + 1][1]
            i += 2
        elif w == "dyncreate":
            e.dyncreate = True
            i += 1
        else:
            errors.add(where, f"unknown class option '{w}'")
            i += 1
    if not re.fullmatch(r"[A-Za-z_]\w*", e.cls):
        errors.add(where, f"'{e.cls}' is not a class name")
    if not re.fullmatch(r"[a-z_][a-z0-9_]*", e.lib):
        errors.add(where, f"'{e.lib}' is not a library folder name (lower case)")


def parse_index(e, words, where, errors):
    if len(words) < 3:
        errors.add(where, "expected 'index NAME [unique] [descending] (COLUMNS)'")
        return
    name, unique, desc, cols = plain(words[1][1]), False, False, None
    for _, w in words[2:]:
        if w == "unique":
            unique = True
        elif w == "descending":
            desc = True
        elif w.startswith("(") and cols is None:
            cols = [plain(c) for c in split_list(w)]
        else:
            errors.add(where, f"unknown index option '{w}'")
    if not cols:
        errors.add(where, "the index names no columns")
        return
    e.indexes.append((name, unique, desc, cols, where))


def parse_foreign(e, words, where, errors):
    w = [x[1] for x in words[1:]]
    name = None
    if w and not w[0].startswith("("):
        name = plain(w.pop(0))
    try:
        cols = [plain(c) for c in split_list(w.pop(0))]
        if w.pop(0) != "references":
            raise IndexError
        target = plain(w.pop(0))
        tcols = None
        if w and w[0].startswith("("):
            tcols = [plain(c) for c in split_list(w.pop(0))]
        rule = None
        if w and w[0] == "on-delete":
            w.pop(0)
            rule = w.pop(0)
            if rule not in DELETE_RULES:
                errors.add(where, f"unknown delete rule '{rule}' ({', '.join(DELETE_RULES)})")
        if w:
            raise IndexError
    except IndexError:
        errors.add(where, "expected 'foreign [NAME] (COLUMNS) references TABLE [(COLUMNS)] [on-delete RULE]'")
        return
    e.foreigns.append((name, cols, target, tcols, rule, where))


TIMING = re.compile(r"(BEFORE|AFTER) (INSERT|UPDATE|DELETE)( OR (INSERT|UPDATE|DELETE)){0,2}")


def parse_trigger(words, where, errors, top_level):
    w = [x[1] for x in words]
    if not w:
        errors.add(where, "'trigger' needs a name")
        return None
    name = plain(w.pop(0))
    relation = None
    if top_level:
        if len(w) < 2 or w[0] != "for":
            errors.add(where, "expected 'trigger NAME for RELATION TIMING [position N] [file PATH]'")
            return None
        w.pop(0)
        relation = plain(w.pop(0))
    timing, position, file = [], 0, None
    while w:
        x = w.pop(0)
        if x == "position" and w:
            position = parse_int(w.pop(0), where, errors)
        elif x == "file" and w:
            file = w.pop(0)
        else:
            timing.append(x.upper())
    t = " ".join(timing)
    if not TIMING.fullmatch(t):
        errors.add(where, f"trigger timing '{' '.join(timing).lower()}' is not like 'before insert or update'")
    trig = Trigger(name, relation, t, position, where)
    trig.relation_where = where
    if file:
        trig.file = file
        trig.body = read_file_body(where.rsplit(":", 1)[0], file, where, errors)
    return trig


def parse_column_options(col, opts, where, errors):
    i = 0
    while i < len(opts):
        is_text, o = opts[i]
        takes = o in ("default", "init", "db", "fk", "on-delete")
        if takes and i + 1 >= len(opts):
            errors.add(where, f"option '{o}' needs a value")
            return
        if o == "key":
            col.key = col.notnull = True
        elif o == "notnull":
            col.notnull = True
        elif o == "unique":
            col.unique = True
        elif o == "identity":
            col.identity = col.notnull = True
        elif o == "unbound":
            col.unbound = True
        elif o == "number":
            col.number = True
        elif o == "default":
            i += 1
            if opts[i][0]:
                errors.add(where, "a default is SQL: write a text as 'text', not \"text\"")
            col.default = opts[i][1]
        elif o == "init":
            i += 1
            col.init_is_text, col.init = opts[i]
        elif o == "db":
            i += 1
            col.dbtype = opts[i][1]
            if not SqlType(col.dbtype).known:
                errors.add(where, f"unknown SQL type '{col.dbtype}'")
        elif o == "fk":
            i += 1
            m = re.fullmatch(r"([^()]+)(\((.+)\))?", opts[i][1])
            if not m:
                errors.add(where, f"expected 'fk TABLE' or 'fk TABLE(COLUMN)', not '{opts[i][1]}'")
            else:
                col.fk = (plain(m[1]), plain(m[3]) if m[3] else None)
        elif o == "on-delete":
            i += 1
            col.on_delete = opts[i][1]
            if col.on_delete not in DELETE_RULES:
                errors.add(where, f"unknown delete rule '{col.on_delete}' ({', '.join(DELETE_RULES)})")
        else:
            errors.add(where, f"unknown option '{o}'")
        i += 1
    if col.on_delete and not col.fk:
        errors.add(where, "'on-delete' without 'fk'")
    if col.init is not None:
        if col.type == "text" and not col.init_is_text:
            errors.add(where, 'the start value of a text column is a text in double quotes ("0")')
        elif col.type != "text" and col.init_is_text:
            errors.add(where, "the start value of a number or date column is C++ code, not a text")


# ---------------------------------------------------------------------------------------
# The model: every description at once

class Model:
    def __init__(self, paths):
        errors = Errors()
        # scripts run in name order: so are the descriptions numbered
        paths = sorted(paths, key=lambda p: (os.path.basename(p), p))
        self.files = [parse(p, i, errors) for i, p in enumerate(paths)]
        errors.raise_if_any()
        self.entries = [e for d in self.files for e in d.entries]
        self.by_class = {}
        self.by_name = {}       # relation, procedure, sequence or trigger -> (kind, object, file index)
        self.validate(errors)
        errors.raise_if_any()
        self.place()

    # -- columns --------------------------------------------------------------------------
    def all_columns(self, e, seen=None):
        """The columns of the entry's DDL: a derived set's base columns first."""
        if e.base and e.base in self.by_class:
            seen = seen or set()
            if e.name in seen:
                return e.columns
            seen.add(e.name)
            return self.all_columns(self.by_class[e.base], seen) + e.columns
        return e.columns

    def key_columns(self, e):
        """The primary key of a table, the declared key of a view: a 'key (COLUMNS)' line,
        else the columns marked 'key' (a derived view does not take its base's key)."""
        cols = self.all_columns(e)
        if e.key_line:
            by = {c.plain: c for c in cols}
            return [by[k] for k in e.key_line[0] if k in by]
        own = e.columns if e.kind == "view" else cols
        return [c for c in own if c.key]

    # -- validation -----------------------------------------------------------------------
    def define(self, name, kind, obj, where, index, errors):
        if len(name) > MAX_IDENTIFIER:
            errors.add(where, f"the name {name} is longer than {MAX_IDENTIFIER} characters")
        if name in self.by_name:
            errors.add(where, f"{name} is defined twice (first at {self.by_name[name][1].where})")
            return
        self.by_name[name] = (kind, obj, index)

    def validate(self, errors):
        for d in self.files:
            for e in d.entries:
                self.define(e.name, e.kind, e, e.where, d.index, errors)
                if e.cls:
                    if e.cls in self.by_class:
                        errors.add(e.cls_where, f"class {e.cls} is defined twice (first at "
                                                f"{self.by_class[e.cls].cls_where})")
                    else:
                        self.by_class[e.cls] = e
                if e.idgen:
                    obj = Sequence(f"GEN_{e.name}_ID", None, e.where)
                    self.define(obj.name, "sequence", obj, e.where, d.index, errors)
                    proc = Procedure(f"GET_ID_{e.name}", "", e.where)
                    self.define(proc.name, "procedure", proc, e.where, d.index, errors)
            for s in d.sequences:
                self.define(s.name, "sequence", s, s.where, d.index, errors)
            for p in d.procedures:
                self.define(p.name, "procedure", p, p.where, d.index, errors)
            for t in d.triggers + [t for e in d.entries for t in e.triggers]:
                self.define(t.name, "trigger", t, t.where, d.index, errors)
        for e in self.entries:
            self.validate_entry(e, errors)
        for d in self.files:
            for t in d.triggers:
                rel = self.by_name.get(t.relation)
                if not rel or rel[0] not in ("table", "view"):
                    errors.add(t.where, f"trigger {t.name} is for {t.relation}, which is no table or view")

    def validate_entry(self, e, errors):
        if e.base and e.base not in PLATFORM_BASES:
            if e.base not in self.by_class:
                errors.add(e.cls_where, f"base class {e.base} is not described")
            else:
                b, seen = e, set()
                while b and b.base in self.by_class:
                    if b.name in seen:
                        errors.add(e.cls_where, f"base classes of {e.cls} form a cycle")
                        return
                    seen.add(b.name)
                    b = self.by_class[b.base]
        cols = self.all_columns(e)
        names = {}
        for c in e.columns:
            if e.kind == "view" and (c.notnull and not c.key or c.unique or c.default or c.identity or c.fk):
                errors.add(c.where, "a view column takes only 'key', 'db', 'init' and 'unbound'")
            if e.kind == "table" and c.unbound and (c.key or c.notnull or c.identity):
                errors.add(c.where, "'unbound' on a table column: not on a key or a not-null column")
            if c.number and (e.kind != "table" or c.type != "text"):
                errors.add(c.where, "'number' belongs to a text column of a table")
        if e.key_line:
            if any(c.key for c in e.columns):
                errors.add(e.key_line[1], "the key is given twice: by 'key (COLUMNS)' and by columns marked 'key'")
            for k in e.key_line[0]:
                if k not in {c.plain for c in cols}:
                    errors.add(e.key_line[1], f"the key names {k}, which is no column of {e.name}")
        for c in cols:
            if c.plain in names:
                errors.add(c.where, f"column {c.plain} appears twice in {e.name} (first at {names[c.plain].where})")
            else:
                names[c.plain] = c
            if len(c.plain) > MAX_IDENTIFIER:
                errors.add(c.where, f"the column name {c.plain} is longer than {MAX_IDENTIFIER} characters")
            if c.type == "text" and not 1 <= c.length <= MAX_VARCHAR:
                errors.add(c.where, f"text({c.length}): the length must be 1 to {MAX_VARCHAR}")
        members = {}
        for c in e.columns:
            if c.member in members:
                errors.add(c.where, f"member {c.member} of {e.cls} would be declared twice")
            members[c.member] = c
        if e.cls:
            target = plain(e.sql) if IDENT.fullmatch(e.sql.strip('[]"')) else None
            if target != e.name:
                errors.add(e.cls_where, f'the default SQL "{e.sql}" does not name {e.name}')
        if e.kind == "view":
            if e.body is None:
                errors.add(e.where, f"view {e.name} has no 'as' block with its SELECT")
            else:
                count = select_column_count(e.body.text)
                if count is not None and count != len(cols):
                    errors.add(e.body.where, f"view {e.name} lists {len(cols)} columns but its SELECT gives {count}")
            for what, items in (("index", e.indexes), ("check", e.checks), ("foreign", e.foreigns),
                                ("rows", e.rows)):
                if items:
                    errors.add(e.where, f"a view takes no '{what}'")
            if e.idgen:
                errors.add(e.where, "a view takes no 'idgen'")
            return
        keys = self.key_columns(e)
        if e.idgen:
            if len(keys) != 1 or keys[0].type not in ("long", "long-fk", "int") and not (
                    keys[0].dbtype and SqlType(keys[0].dbtype).text in ("INTEGER", "BIGINT", "SMALLINT")):
                errors.add(e.where, f"'idgen' needs one whole-number key column in {e.name}")
        for c in cols:
            if c.identity and c.default is not None:
                errors.add(c.where, "an identity column takes no default")
        # the row as Firebird stores it
        size = row_size([c.sql_type() for c in cols])
        if size > MAX_ROW:
            errors.add(e.where, f"a row of {e.name} takes {size} bytes, more than Firebird's {MAX_ROW} "
                                "(WIN1252: a byte a character, plus 2 a VARCHAR)")
        for name, unique, desc, icols, where in e.indexes:
            for c in icols:
                if c not in names:
                    errors.add(where, f"index {name} names {c}, which is no column of {e.name}")
            self.define(name, "index", type("I", (), {"where": where})(), where, -1, errors)
        for c in cols:
            if c.fk:
                self.check_target(e, [c.plain], c.fk[0], [c.fk[1]] if c.fk[1] else None, c.where, errors)
        for name, fcols, target, tcols, rule, where in e.foreigns:
            for c in fcols:
                if c not in names:
                    errors.add(where, f"the foreign key names {c}, which is no column of {e.name}")
            self.check_target(e, fcols, target, tcols, where, errors)
        for rcols, block in e.rows:
            for c in rcols:
                if c not in names:
                    errors.add(block.where, f"rows name {c}, which is no column of {e.name}")
            for k, line in enumerate(block.lines, 1):
                values = line.strip()
                if not values or values.startswith("#") or values.startswith("--"):
                    continue
                got = len(split_list(values))
                if got != len(rcols):
                    ln = int(block.where.rsplit(":", 1)[1]) + k
                    errors.add(f"{block.where.rsplit(':', 1)[0]}:{ln}",
                               f"a row of {got} values for {len(rcols)} columns")

    def check_target(self, e, cols, target, tcols, where, errors):
        t = self.by_name.get(target)
        if not t or t[0] != "table":
            errors.add(where, f"the foreign key refers to {target}, which is no described table")
            return
        te = t[1]
        tnames = {c.plain for c in self.all_columns(te)}
        if tcols is None:
            tcols = [c.plain for c in self.key_columns(te)]
        for c in tcols:
            if c not in tnames:
                errors.add(where, f"the foreign key refers to {target}.{c}, which does not exist")
        if len(tcols) != len(cols):
            errors.add(where, f"the foreign key has {len(cols)} columns, the key of {target} {len(tcols)}")

    def fk_list(self, e):
        """Every foreign key of a table: (name, columns, target, target columns, rule)."""
        out = []
        for c in self.all_columns(e):
            if c.fk:
                target, tcol = c.fk
                tcols = [tcol] if tcol else [k.plain for k in self.key_columns(self.by_name[target][1])]
                out.append((short_name(f"FK_{e.name}_{c.plain}"), [c.plain], target, tcols, c.on_delete))
        for name, cols, target, tcols, rule, _ in e.foreigns:
            if tcols is None:
                tcols = [k.plain for k in self.key_columns(self.by_name[target][1])]
            out.append((name or short_name(f"FK_{e.name}_{'_'.join(cols)}"), cols, target, tcols, rule))
        return out

    # -- placement ------------------------------------------------------------------------
    def refs(self, text):
        """Names of described objects that an SQL text mentions."""
        found = set()
        for word in sql_identifiers(text):
            if word in self.by_name:
                found.add(word)
        return found

    def place(self):
        """Each view, procedure, trigger, check and foreign key goes into the script of the
        latest description it reads, so that what it reads exists when it is created."""
        self.home = {}
        deps = {}
        for d in self.files:
            for e in d.entries:
                self.home[e.name] = d.index
                deps[e.name] = self.refs(e.body.text) - {e.name} if e.kind == "view" and e.body else set()
                if e.idgen:
                    self.home[f"GEN_{e.name}_ID"] = self.home[f"GET_ID_{e.name}"] = d.index
                    deps[f"GEN_{e.name}_ID"] = set()
                    deps[f"GET_ID_{e.name}"] = {f"GEN_{e.name}_ID"}
                for t in e.triggers:
                    self.home[t.name] = d.index
                    deps[t.name] = (self.refs(t.body.text) if t.body else set()) | {e.name}
            for s in d.sequences:
                self.home[s.name], deps[s.name] = d.index, set()
            for p in d.procedures:
                self.home[p.name] = d.index
                deps[p.name] = self.refs(p.signature + "\n" + (p.body.text if p.body else "")) - {p.name}
            for t in d.triggers:
                self.home[t.name] = d.index
                deps[t.name] = (self.refs(t.body.text) if t.body else set()) | {t.relation}
        self.deps = deps
        placed = dict(self.home)
        changed = True
        while changed:
            changed = False
            for name, ds in deps.items():
                for x in ds:
                    if x in placed and placed[x] > placed[name]:
                        placed[name] = placed[x]
                        changed = True
        self.placed = placed

    def fk_place(self, e, target):
        return max(self.placed[e.name], self.placed[target])

    def check_place(self, e, cond):
        return max([self.placed[e.name]] + [self.placed[x] for x in self.refs(cond) if x in self.placed])


def sql_identifiers(text):
    """The identifiers of an SQL text (quoted ones as written, bare ones upper-case),
    without literals and comments."""
    i, n = 0, len(text)
    while i < n:
        ch = text[i]
        if ch == "'":
            end = text.find("'", i + 1)
            while end >= 0 and end + 1 < n and text[end + 1] == "'":
                end = text.find("'", end + 2)
            i = n if end < 0 else end + 1
        elif ch == '"':
            end = text.find('"', i + 1)
            if end < 0:
                return
            yield text[i + 1:end]
            i = end + 1
        elif text.startswith("--", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif ch.isalpha() or ch == "_":
            m = IDENT.match(text, i)
            yield m.group(0).upper()
            i = m.end()
        elif ch == "[":
            end = text.find("]", i)
            if end < 0:
                return
            yield text[i + 1:end].upper()
            i = end + 1
        else:
            i += 1


def sql_words(text):
    """Top-level words and groups of an SQL text: (depth-0 token, start) with literals,
    comments and parenthesised groups each as one token."""
    out, i, n = [], 0, len(text)
    while i < n:
        ch = text[i]
        if ch.isspace():
            i += 1
        elif text.startswith("--", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif ch in "'\"":
            end = text.find(ch, i + 1)
            while end >= 0 and end + 1 < n and text[end + 1] == ch:
                end = text.find(ch, end + 2)
            end = n - 1 if end < 0 else end
            out.append(text[i:end + 1])
            i = end + 1
        elif ch == "(":
            end = matching_paren(text, i)
            end = n - 1 if end < 0 else end
            out.append(text[i:end + 1])
            i = end + 1
        elif ch.isalnum() or ch in "_$":
            j = i
            while j < n and (text[j].isalnum() or text[j] in "_$."):
                j += 1
            out.append(text[i:j])
            i = j
        else:
            out.append(ch)
            i += 1
    return out


def select_column_count(body):
    """How many columns the SELECT of a view gives; None when it cannot be told (a '*')."""
    words = sql_words(body)
    i = 0
    if words and words[0].upper() == "WITH":
        i = 1
        if i < len(words) and words[i].upper() == "RECURSIVE":
            i += 1
        while i < len(words) and words[i].upper() != "SELECT":
            i += 1
    if i >= len(words) or words[i].upper() != "SELECT":
        return None
    i += 1
    while i < len(words) and words[i].upper() in ("FIRST", "SKIP", "DISTINCT", "ALL"):
        i += 2 if words[i].upper() in ("FIRST", "SKIP") else 1
    count, item = 1, []
    while i < len(words) and words[i].upper() != "FROM":
        if words[i] == ",":
            if item and item[-1] == "*":
                return None
            count += 1
            item = []
        else:
            item.append(words[i])
        i += 1
    if i >= len(words) or (item and item[-1] == "*"):
        return None
    return count


def row_size(types):
    """Bytes of a stored row: the null flags, then each column at its alignment."""
    offset = ((len(types) + 31) // 32) * 4
    for t in types:
        st = SqlType(t)
        if not st.known:
            continue
        offset = (offset + st.align - 1) // st.align * st.align + st.size
    return offset


# ---------------------------------------------------------------------------------------
# DDL

def statement_block(statements):
    """PSQL statements inside SET TERM ^."""
    if not statements:
        return []
    return ["SET TERM ^ ;", ""] + [s + "^\n" for s in statements] + ["SET TERM ; ^", ""]


def column_ddl(c, key):
    s = f"{q(c.plain)} {c.sql_type()}"
    if c.identity:
        s += " GENERATED BY DEFAULT AS IDENTITY"
    if c.default is not None:
        s += f" DEFAULT {c.default}"
    if c.notnull or key:
        s += " NOT NULL"
    return s


def view_ddl(model, e):
    cols = model.all_columns(e)
    names = ", ".join(q(c.plain) for c in cols)
    body = e.body.text
    if any(c.dbtype and c.in_view for c in cols):
        # view columns given an exact SQL type are cast by an outer SELECT
        outer = ", ".join(f"CAST(R_.{q(c.plain)} AS {c.dbtype})" if c.dbtype and c.in_view else f"R_.{q(c.plain)}"
                          for c in cols)
        body = f"SELECT {outer}\n  FROM (\n{body}\n  ) R_ ({names})"
    return f"CREATE VIEW {q(e.name)} ({names}) AS\n{body};"


def procedure_header(p):
    return f"PROCEDURE {q(p.name)}" + (f" {p.signature}" if p.signature else "")


def has_suspend(text):
    return "SUSPEND" in set(sql_identifiers(text))


def ddl(model, d, first_script):
    idx = d.index
    out = ["-- Made from the table descriptions: edit the .tables file, not this one.", ""]
    if first_script:
        out += [f"-- The keys declared for views: one-row writes through a view address its rows by them.",
                f"CREATE TABLE {q(VIEW_KEY_TABLE)} (",
                f"    {q('VIEW_NAME')} VARCHAR(63) NOT NULL,",
                f"    {q('FIELD_NAME')} VARCHAR(63) NOT NULL,",
                f"    {q('FIELD_POSITION')} SMALLINT NOT NULL,",
                f"    CONSTRAINT {q('PK_' + VIEW_KEY_TABLE)} PRIMARY KEY ({q('VIEW_NAME')}, {q('FIELD_NAME')})",
                ");", "",
                "-- The refusal of a text that is no number text, written to a column that holds one.",
                f"CREATE EXCEPTION {q(NUMBER_TEXT_EXCEPTION)}",
                f"    '{NUMBER_TEXT_MESSAGE}';", ""]
    here = lambda name: model.placed.get(name) == idx   # noqa: E731
    ordered = [e for f in model.files for e in f.entries]

    # sequences
    seqs = []
    for f in model.files:
        for e in f.entries:
            if e.idgen and here(f"GEN_{e.name}_ID"):
                start = f" START WITH {e.idgen_start - 1}" if e.idgen_start is not None else ""
                seqs.append(f"CREATE SEQUENCE {q(f'GEN_{e.name}_ID')}{start};")
        for s in f.sequences:
            if here(s.name):
                start = f" START WITH {s.start - 1}" if s.start is not None else ""
                seqs.append(f"CREATE SEQUENCE {q(s.name)}{start};")
    if seqs:
        out += seqs + [""]

    # tables
    later_checks = []
    for e in d.entries:
        if e.kind != "table":
            continue
        cols = model.all_columns(e)
        keys = [c.plain for c in model.key_columns(e)]
        parts = [column_ddl(c, c.plain in keys) for c in cols]
        if keys:
            parts.append(f"CONSTRAINT {q(short_name('PK_' + e.name))} PRIMARY KEY ({', '.join(map(q, keys))})")
        for c in cols:
            if c.unique:
                parts.append(f"CONSTRAINT {q(short_name(f'UQ_{e.name}_{c.plain}'))} UNIQUE ({q(c.plain)})")
        for k, (name, cond, _) in enumerate(e.checks, 1):
            cname = name or short_name(f"CK_{e.name}_{k}")
            if model.check_place(e, cond) == idx:
                parts.append(f"CONSTRAINT {q(cname)} CHECK {cond}")
        if e.temporary:
            out.append(f"CREATE GLOBAL TEMPORARY TABLE {q(e.name)} (\n    " + ",\n    ".join(parts)
                       + "\n) ON COMMIT PRESERVE ROWS;")
        else:
            out.append(f"CREATE TABLE {q(e.name)} (\n    " + ",\n    ".join(parts) + "\n);")
        out.append("")
    for f in model.files:
        for e in f.entries:
            for k, (name, cond, _) in enumerate(e.checks, 1):
                p = model.check_place(e, cond)
                if p == idx and model.placed[e.name] != idx:
                    cname = name or short_name(f"CK_{e.name}_{k}")
                    later_checks.append(f"ALTER TABLE {q(e.name)} ADD CONSTRAINT {q(cname)} CHECK {cond};")
    if later_checks:
        out += later_checks + [""]

    # foreign keys: in the script of the later of the two tables
    fks = []
    for e in ordered:
        if e.kind != "table":
            continue
        for name, cols, target, tcols, rule in model.fk_list(e):
            if model.fk_place(e, target) != idx:
                continue
            s = (f"ALTER TABLE {q(e.name)} ADD CONSTRAINT {q(name)} FOREIGN KEY ({', '.join(map(q, cols))}) "
                 f"REFERENCES {q(target)} ({', '.join(map(q, tcols))})")
            if rule:
                s += f" ON DELETE {DELETE_RULES[rule]}"
            fks.append(s + ";")
    if fks:
        out += fks + [""]

    # indexes
    idxs = []
    for e in d.entries:
        for name, unique, desc, cols, _ in e.indexes:
            kw = "CREATE" + (" UNIQUE" if unique else "") + (" DESCENDING" if desc else "") + " INDEX"
            idxs.append(f"{kw} {q(name)} ON {q(e.name)} ({', '.join(map(q, cols))});")
    if idxs:
        out += idxs + [""]

    # procedures: the key procedures, then every other one declared first (in name order),
    # so that views and procedures may call each other; their bodies follow the views
    keyprocs = []
    for e in ordered:
        if e.idgen and here(f"GET_ID_{e.name}"):
            keyprocs.append(f"CREATE PROCEDURE {q('GET_ID_' + e.name)} RETURNS ({q('ID')} INTEGER) AS\n"
                            f"BEGIN\n  {q('ID')} = NEXT VALUE FOR {q('GEN_' + e.name + '_ID')};\nEND")
    procs = sorted((p for f in model.files for p in f.procedures if here(p.name)), key=lambda p: p.name)
    stubs = [f"CREATE {procedure_header(p)} AS\nBEGIN\n" + ("  SUSPEND;\n" if has_suspend(p.body.text) else "")
             + "END" for p in procs]
    out += statement_block(keyprocs + stubs)

    # views, each after the views it reads
    views = [e for e in ordered if e.kind == "view" and here(e.name)]
    done, emitted = set(), []

    def emit(v, stack=()):
        if v.name in done or v.name in stack:
            return
        for dep in sorted(model.deps[v.name]):
            dv = model.by_name.get(dep)
            if dv and dv[0] == "view" and dv[1] in views:
                emit(dv[1], stack + (v.name,))
        done.add(v.name)
        emitted.append(v)
    for v in views:
        emit(v)
    for v in emitted:
        out += [view_ddl(model, v), ""]

    out += statement_block([f"ALTER {procedure_header(p)} AS\n{p.body.text}" for p in procs])

    # triggers
    trigs = []
    for e in ordered:
        if e.kind == "table" and e.idgen and e.idgen_fill and here(e.name):
            key = model.key_columns(e)[0].plain
            trigs.append(f"CREATE TRIGGER {q(short_name(f'BI_{e.name}_ID'))} FOR {q(e.name)} "
                         f"ACTIVE BEFORE INSERT POSITION 0 AS\nBEGIN\n"
                         f"  IF (NEW.{q(key)} IS NULL) THEN NEW.{q(key)} = NEXT VALUE FOR "
                         f"{q('GEN_' + e.name + '_ID')};\nEND")
        numbers = [c for c in model.all_columns(e) if c.number] if e.kind == "table" else []
        if numbers and here(e.name):
            checks = [f"  IF (NEW.{q(c.plain)} IS DISTINCT FROM OLD.{q(c.plain)} AND NEW.{q(c.plain)} <> ''\n"
                      f"      AND NEW.{q(c.plain)} NOT SIMILAR TO '{NUMBER_TEXT_PATTERN}') THEN\n"
                      f"    EXCEPTION {q(NUMBER_TEXT_EXCEPTION)} USING ('{e.name}.{c.plain}', NEW.{q(c.plain)});\n"
                      for c in numbers]
            trigs.append(f"CREATE TRIGGER {q(short_name(f'NT_{e.name}'))} FOR {q(e.name)} "
                         f"ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS\nBEGIN\n" + "".join(checks) + "END")
    alltrigs = [t for e in ordered for t in e.triggers] + [t for f in model.files for t in f.triggers]
    for t in alltrigs:
        if here(t.name):
            trigs.append(f"CREATE TRIGGER {q(t.name)} FOR {q(t.relation)} ACTIVE {t.timing} "
                         f"POSITION {t.position} AS\n{t.body.text}")
    out += statement_block(trigs)

    # view keys
    vk = []
    for v in emitted:
        for k, c in enumerate(model.key_columns(v), 1):
            vk.append(f"INSERT INTO {q(VIEW_KEY_TABLE)} VALUES ('{v.name}', '{c.plain}', {k});")
    if vk:
        out += vk + [""]

    # seed rows, then the key generators past the keys they used
    seeds = []
    for e in d.entries:
        top = None
        keys = model.key_columns(e)
        for rcols, block in e.rows:
            for line in block.lines:
                values = line.strip()
                if not values or values.startswith("#") or values.startswith("--"):
                    continue
                seeds.append(f"INSERT INTO {q(e.name)} ({', '.join(map(q, rcols))}) VALUES ({values});")
                if e.idgen and len(keys) == 1 and keys[0].plain in rcols:
                    v = split_list(values)[rcols.index(keys[0].plain)]
                    if re.fullmatch(r"-?\d+", v):
                        top = max(top or 0, int(v))
        if top is not None and (e.idgen_start is None or top >= e.idgen_start):
            seeds.append(f"ALTER SEQUENCE {q('GEN_' + e.name + '_ID')} RESTART WITH {top};")
    if seeds:
        out += seeds + [""]
    while out and out[-1] == "":
        out.pop()
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------
# Classes

def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def cquote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def class_base(e):
    if e.base:
        return e.base
    return "CDorvoRecordset" if any(c.type == "long-fk" for c in e.columns) else "CRecordset"


def gen_class(model, e):
    e = copy.copy(e)
    e.columns = [c for c in e.columns if not c.unbound]
    base = class_base(e)
    derived = base in model.by_class
    includes = set()
    if derived:
        includes.add(f'"{model.by_class[base].lib}/{base}.h"')
    else:
        includes.add(PLATFORM_BASES[base])
    types = {c.type for c in e.columns}
    if "timestamp" in types:
        includes.add('"platform/TIMESTAMP_STRUCT.h"')
    if "date-time" in types:
        includes.add('"platform/COleDateTime.h"')
    if "time" in types:
        includes.add('"platform/CTime.h"')
    src_includes = []
    if "long-fk" in types and base == "CRecordset":
        src_includes.append('#include "dblib/CDorvoRecordset.h"')
    declare = "DECLARE_DYNCREATE" if e.dyncreate else "DECLARE_DYNAMIC"
    header = [f"// Made from {e.source}: edit the description, not this file.", "#pragma once"]
    header += [f"#include {i}" for i in sorted(includes)]
    header += ["", f"class {e.cls} : public {base} {{", f"    {declare}({e.cls})", "public:",
               f"    explicit {e.cls}(CDatabase* pDatabase = nullptr);", ""]
    header += [f"    {TYPES[c.type][0]} {c.member};" for c in e.columns]
    header += ["", "    QString GetDefaultConnect() override;", "    QString GetDefaultSQL() override;",
               "    void DoFieldExchange(CFieldExchange* pFX) override;", "};", ""]

    init = []
    for c in e.columns:
        if c.init is not None:
            value = f"QStringLiteral({cquote(c.init)})" if c.init_is_text else c.init
            init.append(f"    {c.member} = {value};")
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
    implement = "IMPLEMENT_DYNCREATE" if e.dyncreate else "IMPLEMENT_DYNAMIC"
    src = [f"// Made from {e.source}: edit the description, not this file.",
           f'#include "{e.lib}/{e.cls}.h"'] + src_includes + [
           "", f"{implement}({e.cls}, {base})", "",
           f"{e.cls}::{e.cls}(CDatabase* pDatabase) : {base}(pDatabase) {{"]
    src += init
    src += [f"    m_nFields {'+=' if derived else '='} {len(e.columns)};", "    m_nDefaultType = snapshot;", "}", "",
            f"QString {e.cls}::GetDefaultConnect() {{ return QStringLiteral({cquote(e.connect or 'ODBC;DSN=')}); }}",
            "", f"QString {e.cls}::GetDefaultSQL() {{ return QStringLiteral({cquote(e.sql)}); }}", "",
            f"void {e.cls}::DoFieldExchange(CFieldExchange* pFX) {{"]
    if derived:
        src.append(f"    {base}::DoFieldExchange(pFX);")
    src.append("    pFX->SetFieldType(CFieldExchange::outputColumn);")
    for c in e.columns:
        fn = TYPES[c.type][1]
        if c.type == "text":
            src.append(f"    {fn}(pFX, {cquote(c.name)}, {c.member}, {c.length});")
        else:
            src.append(f"    {fn}(pFX, {cquote(c.name)}, {c.member});")
    src += ["}", ""]
    return "\n".join(header), "\n".join(src)


def manifest_text(model):
    """What the descriptions make, a line each: "table NAME COLUMN...", "view NAME COLUMN...",
    "procedure NAME", "sequence NAME", "trigger NAME" (the tests check a new database)."""
    lines = []
    for e in model.entries:
        lines.append(" ".join([e.kind, e.name] + [c.plain for c in model.all_columns(e)]))
    for name, (kind, obj, index) in sorted(model.by_name.items()):
        if kind in ("procedure", "sequence", "trigger"):
            lines.append(f"{kind} {name}")
    for e in model.entries:
        if e.kind == "table" and e.idgen and e.idgen_fill:
            lines.append(f"trigger {short_name(f'BI_{e.name}_ID')}")
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------

def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    cmd = argv[1]
    try:
        if cmd == "sql":
            outdir, files = argv[2], argv[3:]
            manifest = None
            if files[:1] == ["--manifest"]:
                manifest, files = files[1], files[2:]
            tables = [f for f in files if f.endswith(".tables")]
            model = Model(tables)
            os.makedirs(outdir, exist_ok=True)
            wanted = set()
            first = min((os.path.basename(f) for f in tables), default=None)
            for f in files:
                base = os.path.basename(f)
                if f.endswith(".tables"):
                    name = base[:-len(".tables")] + ".sql"
                    d = next(x for x in model.files if x.path == f)
                    write_if_changed(os.path.join(outdir, name), ddl(model, d, base == first))
                else:
                    name = base
                    with open(f, encoding="utf-8") as src:
                        write_if_changed(os.path.join(outdir, name), src.read())
                if name in wanted:
                    raise SchemaError(f"{f}: two files make the script {name}")
                wanted.add(name)
            for old in os.listdir(outdir):
                if old not in wanted:
                    os.remove(os.path.join(outdir, old))
            if manifest:
                write_if_changed(manifest, manifest_text(model))
        elif cmd == "check":
            Model(argv[2:])
        elif cmd == "deps":
            model = Model(argv[2:])
            used = set()
            for d in model.files:
                for obj in d.procedures + d.triggers + [t for e in d.entries for t in e.triggers]:
                    if obj.body is not None and getattr(obj.body, "file", None):
                        used.add(obj.body.file)
            print(";".join(sorted(used)))
        elif cmd == "list":
            lib, model = argv[2], Model(argv[3:])
            names = []
            for e in model.entries:
                if e.cls and e.lib == lib:
                    names += [f"{e.cls}.h", f"{e.cls}.cpp"]
            print(";".join(names))
        elif cmd == "classes":
            lib, outdir, model = argv[2], argv[3], Model(argv[4:])
            os.makedirs(outdir, exist_ok=True)
            for e in model.entries:
                if e.cls and e.lib == lib:
                    h, c = gen_class(model, e)
                    write_if_changed(os.path.join(outdir, f"{e.cls}.h"), h)
                    write_if_changed(os.path.join(outdir, f"{e.cls}.cpp"), c)
        else:
            raise SystemExit(__doc__)
    except SchemaError as err:
        print(err, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
