#!/usr/bin/env python3
"""Tests of the schema generator: golden output of a sample description and the
validation errors with their file:line. (Applying descriptions to a real database is
tested by the database layer's tests.)

To accept a deliberate change of the output: CORVA_UPDATE_GOLDEN=1 python3 test_gen_schema.py
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GEN = os.path.join(HERE, "..", "gen-schema.py")
SAMPLE = os.path.join(HERE, "schema")
EXPECTED = os.path.join(SAMPLE, "expected")


def run(*args):
    return subprocess.run([sys.executable, GEN, *args], capture_output=True, text=True)


class Golden(unittest.TestCase):
    def test_sample_gives_the_expected_scripts_and_classes(self):
        tables = sorted(glob.glob(os.path.join(SAMPLE, "*.tables")))
        with tempfile.TemporaryDirectory() as out:
            r = run("sql", os.path.join(out, "sql"), *tables)
            self.assertEqual(r.returncode, 0, r.stderr)
            r = run("classes", "sample", os.path.join(out, "classes"), *tables)
            self.assertEqual(r.returncode, 0, r.stderr)
            listed = run("list", "sample", *tables).stdout.strip().split(";")
            made = {}
            for sub in ("sql", "classes"):
                for name in sorted(os.listdir(os.path.join(out, sub))):
                    with open(os.path.join(out, sub, name), encoding="utf-8") as f:
                        made[name] = f.read()
            self.assertEqual(sorted(listed), sorted(n for n in made if not n.endswith(".sql")))
            if os.environ.get("CORVA_UPDATE_GOLDEN"):
                shutil.rmtree(EXPECTED, ignore_errors=True)
                os.makedirs(EXPECTED)
                for name, text in made.items():
                    with open(os.path.join(EXPECTED, name), "w", encoding="utf-8") as f:
                        f.write(text)
            expected = {}
            for name in sorted(os.listdir(EXPECTED)):
                with open(os.path.join(EXPECTED, name), encoding="utf-8") as f:
                    expected[name] = f.read()
            self.assertEqual(sorted(made), sorted(expected))
            for name in made:
                self.assertEqual(made[name], expected[name], name)

    def test_output_does_not_depend_on_the_order_of_the_arguments(self):
        tables = sorted(glob.glob(os.path.join(SAMPLE, "*.tables")))
        with tempfile.TemporaryDirectory() as out:
            a, b = os.path.join(out, "a"), os.path.join(out, "b")
            self.assertEqual(run("sql", a, *tables).returncode, 0)
            self.assertEqual(run("sql", b, *reversed(tables)).returncode, 0)
            for name in os.listdir(a):
                with open(os.path.join(a, name)) as fa, open(os.path.join(b, name)) as fb:
                    self.assertEqual(fa.read(), fb.read(), name)


class Validation(unittest.TestCase):
    """Each description is wrong in one place; the message names that file and line."""

    CASES = [
        ("duplicate table", {"10-a.tables": """
            table T
              [ID] long key
            """, "20-b.tables": """
            # the same table again
            table T
              [ID] long key
            """}, "20-b.tables:2:", "T is defined twice (first at"),
        ("duplicate column", {"10-a.tables": """
            table T
              [ID] long key
              [NOME] text
              Nome text
            """}, "10-a.tables:4:", "column NOME appears twice"),
        ("duplicate column through a base class", {"10-a.tables": """
            table T
              class CTSet lib "[T]"
              [ID] long key
            view V
              class CVSet lib "[V]" base CTSet
              [ID] long
              as
            SELECT ID, ID FROM T
              end
            """}, "10-a.tables:6:", "column ID appears twice"),
        ("unknown type", {"10-a.tables": """
            table T
              [ID] long key
              [PREZZO] money
            """}, "10-a.tables:3:", "unknown type 'money'"),
        ("unknown SQL type", {"10-a.tables": """
            table T
              [ID] long key
              [PREZZO] text db NUMERIC(19,4)
            """}, "10-a.tables:3:", "unknown SQL type"),
        ("view column count", {"10-a.tables": """
            table T
              [ID] long key
              [NOME] text
            view V
              [ID] long
              [NOME] text
              as
            SELECT ID, NOME, 'x' || NOME, (SELECT COUNT(*) FROM T) FROM T
              end
            """}, "10-a.tables:7:", "lists 2 columns but its SELECT gives 4"),
        ("row wider than the limit", {"10-a.tables": """
            table T
              [ID] long key
              [A] text(32765)
              [B] text(32760)
            """}, "10-a.tables:1:", "takes 65538 bytes, more than Firebird's 65535"),
        ("unknown option", {"10-a.tables": """
            table T
              [ID] long key primary
            """}, "10-a.tables:2:", "unknown option 'primary'"),
        ("block without end", {"10-a.tables": """
            table T
              [ID] long key
            view V
              [ID] long
              as
            SELECT ID FROM T
            """}, "10-a.tables:5:", "block not closed"),
        ("foreign key to an unknown table", {"10-a.tables": """
            table T
              [ID] long key
              [ID_X] long fk X
            """}, "10-a.tables:3:", "refers to X, which is no described table"),
        ("default SQL naming another table", {"10-a.tables": """
            table T
              class CTSet lib "[U]"
              [ID] long key
            """}, "10-a.tables:2:", 'the default SQL "[U]" does not name T'),
        ("index on an unknown column", {"10-a.tables": """
            table T
              [ID] long key
              index IX_T (NOME)
            """}, "10-a.tables:3:", "names NOME, which is no column of T"),
        ("seed row of the wrong width", {"10-a.tables": """
            table T
              [ID] long key
              [NOME] text
              rows (ID, NOME)
            1, 'uno'
            2
              end
            """}, "10-a.tables:6:", "a row of 1 values for 2 columns"),
        ("name too long for the engine", {"10-a.tables": """
            table T_WITH_A_NAME_LONGER_THAN_THE_LIMIT
              [ID] long key
            """}, "10-a.tables:1:", "longer than 31 characters"),
        ("key procedure name too long", {"10-a.tables": """
            table A_TABLE_OF_TWENTY_SIX_CHARS
              idgen
              [ID] long key
            """}, "10-a.tables:1:", "GET_ID_A_TABLE_OF_TWENTY_SIX_CHARS is longer than 31"),
        ("idgen without a number key", {"10-a.tables": """
            table T
              idgen
              [ID] text key
            """}, "10-a.tables:1:", "'idgen' needs one whole-number key column"),
        ("text start value in C++ form", {"10-a.tables": """
            table T
              [ID] long key
              [Q] text init 0
            """}, "10-a.tables:3:", "start value of a text column is a text"),
        ("unknown base class", {"10-a.tables": """
            view V
              class CVSet lib "[V]" base CNone
              [ID] long
              as
            SELECT 1 FROM RDB$DATABASE
              end
            """}, "10-a.tables:2:", "base class CNone is not described"),
        ("trigger without body", {"10-a.tables": """
            table T
              [ID] long key
            trigger T_BI for T before insert
            """}, "10-a.tables:3:", "trigger T_BI has no body"),
        ("unbound key column", {"10-a.tables": """
            table T
              [ID] long key unbound
            """}, "10-a.tables:2:", "'unbound' on a table column: not on a key or a not-null column"),
        ("unbound not-null column", {"10-a.tables": """
            table T
              [ID] long key
              [NOME] text notnull unbound
            """}, "10-a.tables:3:", "'unbound' on a table column: not on a key or a not-null column"),
        ("number on a long column", {"10-a.tables": """
            table T
              [ID] long key number
            """}, "10-a.tables:2:", "'number' belongs to a text column of a table"),
        ("temporary view", {"10-a.tables": """
            view V
              temporary
              [ID] long
              as
            SELECT 1 FROM RDB$DATABASE
              end
            """}, "10-a.tables:2:", "'temporary' belongs to a table"),
        ("trigger timing", {"10-a.tables": """
            table T
              [ID] long key
              trigger T_BI before sometimes file x.sql
            """}, "10-a.tables:3:", "trigger timing 'before sometimes'"),
    ]

    def test_each_error_names_its_file_and_line(self):
        for name, files, where, message in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as d:
                paths = []
                for fname, text in files.items():
                    p = os.path.join(d, fname)
                    with open(p, "w", encoding="utf-8") as f:
                        f.write(textwrap.dedent(text).lstrip("\n"))
                    paths.append(p)
                r = run("check", *sorted(paths))
                self.assertEqual(r.returncode, 1, r.stderr)
                line = next((l for l in r.stderr.splitlines() if message in l), None)
                self.assertIsNotNone(line, f"{message!r} not in:\n{r.stderr}")
                self.assertTrue(line.startswith(os.path.join(d, where)), line)

    def test_a_row_at_the_limit_is_accepted(self):
        # 4 bytes of null flags, then 32767 + 32764 bytes of two VARCHARs at even offsets
        with tempfile.TemporaryDirectory() as d:
            p = os.path.join(d, "10-a.tables")
            with open(p, "w") as f:
                f.write("table T\n  [A] text(32765)\n  [B] text(32761)\n")
            r = run("check", p)
            self.assertEqual(r.returncode, 0, r.stderr)

    def test_every_description_of_the_schema_is_valid(self):
        tables = sorted(glob.glob(os.path.join(HERE, "..", "..", "database", "*.tables")))
        self.assertTrue(tables)
        r = run("check", *tables)
        self.assertEqual(r.returncode, 0, r.stderr)


if __name__ == "__main__":
    unittest.main()
