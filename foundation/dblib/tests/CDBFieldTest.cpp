// CDBField on its own: readers, assignments into each kind, comparisons and copies.
#include "dblib/CDBField.h"
#include "platform/COleDateTime.h"
#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a field inside an expression, so that a row of a case table can hold it ready made.
CDBField makeField(const std::function<void(CDBField&)>& setUp) {
    CDBField f;
    setUp(f);
    return f;
}

// Assigning a character to a field without a value gives a long, not a byte, so the byte kind is
// written into the members by hand. The assignment comes first, since it would set the kind to
// long again.
CDBField byteField(unsigned char c) {
    CDBField f;
    f = 0L;                  // a long field...
    f.m_dwType = DBVT_UCHAR; // ...turned into the byte kind the engine would give
    f.m_chVal = c;
    return f;
}

// Assignments of plain values never make a field binary, so kind and content are set directly. The
// CLongBinary is handed to the field: nothing here deletes it.
CDBField binaryField(const QByteArray& bytes) {
    CDBField f;
    f.m_dwType = DBVT_BINARY;
    f.m_pbinary = new CLongBinary;
    f.m_pbinary->SetData(bytes);
    return f;
}

} // namespace

TEST(CDBField, ReadersFollowTheConversionTable) {
    // One field and what each reader must answer for it. AsInt and AsFloat have no column: they
    // are checked against asLong and asDouble, narrowed.
    struct Case {
        const char* what;
        CDBField field;
        bool asBool;
        unsigned char asChar;
        short asShort;
        long asLong;
        double asDouble;
        QString asString;
    };
    // Narrowing keeps the low bits: 70000 is 0x11170, so AsShort gives 0x1170 = 4464 and AsChar
    // 0x70. Numbers are true when not zero, but a byte or a text is true only by its character,
    // the first one for a text: "T" and "1" are true here, while byte "x" and "  42.5abc" are
    // false. Text is read as a number up to the first character that does not fit, so "1e2" is 1
    // as a long and 100 as a double.
    const Case cases[] = {
        {"no value", CDBField(), false, 0, 0, 0, 0.0, ""},
        {"null long", makeField([](CDBField& f) {
             f.Set(5L);
             f.SetNull(true);
         }),
         false, 0, 0, 0, 0.0, ""},
        {"bool true", makeField([](CDBField& f) { f.Set(true); }), true, 'T', 1, 1, 1.0, "T"},
        {"bool false", makeField([](CDBField& f) { f.Set(false); }), false, 'F', 0, 0, 0.0, "F"},
        {"byte T", byteField('T'), true, 'T', 84, 84, 84.0, "84"},
        {"byte x", byteField('x'), false, 'x', 120, 120, 120.0, "120"},
        {"short", makeField([](CDBField& f) { f.Set(short(-2)); }), true, 0xFE, -2, -2, -2.0, "-2"},
        {"long beyond 16 bits", makeField([](CDBField& f) { f.Set(70000L); }), true, 0x70, 4464, 70000,
         70000.0, "70000"},
        {"long zero", makeField([](CDBField& f) { f.Set(0); }), false, 0, 0, 0, 0.0, "0"},
        {"float", makeField([](CDBField& f) { f.Set(2.75f); }), true, 2, 2, 2, 2.75, "2.750000"},
        {"double", makeField([](CDBField& f) { f.Set(-3.5); }), true, 0xFD, -3, -3, -3.5,
         "-3.500000000000000"},
        {"date", makeField([](CDBField& f) { f.Set(COleDateTime(2024, 3, 15, 10, 20, 30)); }), false, 0, 0, 0,
         0.0, "15/03/2024 10:20:30"},
        {"midnight date", makeField([](CDBField& f) { f.Set(COleDateTime(2024, 3, 15, 0, 0, 0)); }), false, 0,
         0, 0, 0.0, "15/03/2024"},
        {"text number", makeField([](CDBField& f) { f.Set(QStringLiteral("  42.5abc"), 20); }), false, ' ',
         42, 42, 42.5, "  42.5abc"},
        {"text T", makeField([](CDBField& f) { f.Set(QStringLiteral("Tizio"), 20); }), true, 'T', 0, 0, 0.0,
         "Tizio"},
        {"text 1", makeField([](CDBField& f) { f.Set(QStringLiteral("1e2"), 20); }), true, '1', 1, 1, 100.0,
         "1e2"},
        {"empty text", makeField([](CDBField& f) { f.Set(QString(), 20); }), false, 0, 0, 0, 0.0, ""},
        {"binary", binaryField("abc"), false, 0, 0, 0, 0.0, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.field.AsBool(), c.asBool);
        EXPECT_EQ(c.field.AsChar(), c.asChar);
        EXPECT_EQ(c.field.AsShort(), c.asShort);
        EXPECT_EQ(c.field.AsLong(), c.asLong);
        EXPECT_EQ(c.field.AsInt(), static_cast<int>(c.asLong));
        EXPECT_DOUBLE_EQ(c.field.AsDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(c.field.AsFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(c.field.AsString(), c.asString);
        // The conversion operators are the readers.
        EXPECT_EQ(static_cast<long>(c.field), c.asLong);
        EXPECT_EQ(static_cast<QString>(c.field), c.asString);
    }
}

TEST(CDBField, DateReader) {
    CDBField none;
    // No value gives the status null; a value that cannot be a date gives invalid, as the cases
    // below show.
    EXPECT_EQ(none.AsDate().GetStatus(), COleDateTime::null);

    // A number is read as seconds since the Unix epoch, and the decimals of a real are cut, not
    // rounded: .9 stays in the same second.
    CDBField seconds;
    seconds.Set(1700000000L);
    EXPECT_EQ(seconds.AsDate().ToQDateTime(), QDateTime::fromSecsSinceEpoch(1700000000));
    CDBField real;
    real.Set(1700000000.9);
    EXPECT_EQ(real.AsDate().ToQDateTime(), QDateTime::fromSecsSinceEpoch(1700000000));

    CDBField date;
    date.Set(COleDateTime(2023, 12, 31, 23, 59, 58));
    EXPECT_EQ(date.AsDate(), COleDateTime(2023, 12, 31, 23, 59, 58));
    EXPECT_EQ(static_cast<COleDateTime>(date), COleDateTime(2023, 12, 31, 23, 59, 58));
    // The stored parts are changed behind the field's back to 31 February. The reader checks them
    // and answers invalid; it does not roll over into March.
    date.m_pdate->day = 31;
    date.m_pdate->month = 2;
    EXPECT_EQ(date.AsDate().GetStatus(), COleDateTime::invalid);

    CDBField text;
    // The day comes first, so this is 5 June, and seconds left out count as 0.
    text.Set(QStringLiteral("05/06/2021 08:09"), 30);
    EXPECT_EQ(text.AsDate(), COleDateTime(2021, 6, 5, 8, 9, 0));
    // The field stays a text, since assignment keeps the kind; only reading it as a date fails.
    text = "non una data";
    EXPECT_EQ(text.AsDate().GetStatus(), COleDateTime::invalid);

    CDBField flag;
    flag.Set(true);
    EXPECT_EQ(flag.AsDate().GetStatus(), COleDateTime::invalid);
}

// Set gives the field the kind of its argument whatever it held before, unlike the assignment
// operators, which convert into the kind already there. The same field goes through all kinds here
// to show that nothing of the former one remains.
TEST(CDBField, SetReleasesTheValueAndSetsTheKind) {
    CDBField f;
    // In a new field -1 stands for scale, precision and SQL type not known.
    EXPECT_EQ(f.GetScale(), -1);
    EXPECT_EQ(f.GetPrecision(), -1);
    EXPECT_EQ(f.GetSQLType(), -1);
    EXPECT_TRUE(f.IsNull());

    f.Set(QStringLiteral("abc"), 12);
    EXPECT_TRUE(f.IsString());
    EXPECT_EQ(f.GetPrecision(), 12);
    f.Set(7);
    // An int is stored as a long, so both IsLong and IsInt answer true.
    EXPECT_TRUE(f.IsLong() && f.IsInt() && f.IsNumber());
    f.Set(short(7));
    EXPECT_TRUE(f.IsShort() && f.IsNumber());
    f.Set(1.5f);
    EXPECT_TRUE(f.IsFloat());
    f.Set(1.5);
    EXPECT_TRUE(f.IsDouble());
    f.Set(true);
    EXPECT_TRUE(f.IsBool());
    EXPECT_FALSE(f.IsNumber());
    f.Set(COleDateTime(2020, 1, 2, 3, 4, 5));
    ASSERT_TRUE(f.IsDate());
    // COleDateTime counts whole seconds, so Set has to write the fraction itself; equality
    // compares it, and a leftover value would make equal dates differ.
    EXPECT_EQ(f.m_pdate->fraction, 0u);

    COleDateTime bad;
    bad.SetStatus(COleDateTime::invalid);
    // An invalid date is not stored: the field ends up without a value.
    f.Set(bad);
    EXPECT_EQ(f.m_dwType, DBVT_NULL);

    f.Set(3L);
    // SetNull only raises a flag. Readers then answer as for no value, but the kind and the stored
    // value stay in the field.
    f.SetNull(true);
    EXPECT_TRUE(f.IsNull());
    f.Set(4L); // a new value is no longer null
    EXPECT_FALSE(f.IsNull());
    EXPECT_EQ(f.AsLong(), 4);
    f.Reset();
    EXPECT_EQ(f.m_dwType, DBVT_NULL);
}

TEST(CDBField, AssignmentConvertsIntoTheCurrentKind) {
    // The start function gives the field its kind, the assign function puts a value of another
    // type into it; the kind and the text of the result are then compared.
    struct Case {
        const char* what;
        std::function<void(CDBField&)> start;
        std::function<void(CDBField&)> assign;
        unsigned int kind;
        QString asString; // of the result
    };
    // The starting values matter where an assignment is ignored: a number put into the date leaves
    // 1 January 2000 as it was.
    auto none = [](CDBField&) {};
    auto asBool = [](CDBField& f) { f.Set(false); };
    auto asShort = [](CDBField& f) { f.Set(short(0)); };
    auto asLong = [](CDBField& f) { f.Set(0L); };
    auto asDouble = [](CDBField& f) { f.Set(0.0); };
    auto asDate = [](CDBField& f) { f.Set(COleDateTime(2000, 1, 1, 0, 0, 0)); };
    auto asText = [](CDBField& f) { f.Set(QStringLiteral("x"), 10); };
    const COleDateTime when(2022, 7, 4, 12, 30, 0);
    // Into a short, 70000 becomes 70000 - 65536 = 4464, and reals are cut towards zero, -2.9 to
    // -2. A character is its code in a number, 65 for "A", but itself in a text. A double put into
    // a text gets six decimals, while AsString on a double field writes fifteen. The twelve digit
    // text needs a long of 64 bits.
    const Case cases[] = {
        // A field without a value takes the natural kind of the assigned type.
        {"bool into none", none, [](CDBField& f) { f = true; }, DBVT_BOOL, "T"},
        {"char into none", none, [](CDBField& f) { f = 'A'; }, DBVT_LONG, "65"},
        {"short into none", none, [](CDBField& f) { f = short(-4); }, DBVT_SHORT, "-4"},
        {"int into none", none, [](CDBField& f) { f = 12; }, DBVT_LONG, "12"},
        {"float into none", none, [](CDBField& f) { f = 0.5f; }, DBVT_SINGLE, "0.500000"},
        {"double into none", none, [](CDBField& f) { f = 0.25; }, DBVT_DOUBLE, "0.250000000000000"},
        {"date into none", none, [when](CDBField& f) { f = when; }, DBVT_DATE, "04/07/2022 12:30:00"},
        {"text into none", none, [](CDBField& f) { f = "ciao"; }, DBVT_STRING, "ciao"},
        // Into a boolean.
        {"int into bool", asBool, [](CDBField& f) { f = 3; }, DBVT_BOOL, "T"},
        {"char 1 into bool", asBool, [](CDBField& f) { f = '1'; }, DBVT_BOOL, "T"},
        {"char x into bool", asBool, [](CDBField& f) { f = 'x'; }, DBVT_BOOL, "F"},
        {"text T into bool", asBool, [](CDBField& f) { f = "Tizio"; }, DBVT_BOOL, "T"},
        {"text F into bool", asBool, [](CDBField& f) { f = "F"; }, DBVT_BOOL, "F"},
        {"text 0 into bool", asBool, [](CDBField& f) { f = "0"; }, DBVT_BOOL, "F"},
        {"date into bool", asBool, [when](CDBField& f) { f = when; }, DBVT_BOOL, "F"},
        // Into a short: narrowed.
        {"long into short", asShort, [](CDBField& f) { f = 70000L; }, DBVT_SHORT, "4464"},
        {"double into short", asShort, [](CDBField& f) { f = -2.9; }, DBVT_SHORT, "-2"},
        {"bool into short", asShort, [](CDBField& f) { f = true; }, DBVT_SHORT, "1"},
        {"text into short", asShort, [](CDBField& f) { f = "  -17 pezzi"; }, DBVT_SHORT, "-17"},
        // Into a long.
        {"char into long", asLong, [](CDBField& f) { f = static_cast<unsigned char>(200); }, DBVT_LONG,
         "200"},
        {"float into long", asLong, [](CDBField& f) { f = 9.99f; }, DBVT_LONG, "9"},
        {"text into long", asLong, [](CDBField& f) { f = "123456789012"; }, DBVT_LONG, "123456789012"},
        {"junk into long", asLong, [](CDBField& f) { f = "abc"; }, DBVT_LONG, "0"},
        // Into a double.
        {"int into double", asDouble, [](CDBField& f) { f = 7; }, DBVT_DOUBLE, "7.000000000000000"},
        {"text into double", asDouble, [](CDBField& f) { f = "2.5e1x"; }, DBVT_DOUBLE, "25.000000000000000"},
        {"date into double", asDouble, [when](CDBField& f) { f = when; }, DBVT_DOUBLE, "0.000000000000000"},
        // Into a date.
        {"text into date", asDate, [](CDBField& f) { f = "31/12/1999 23:59:59"; }, DBVT_DATE,
         "31/12/1999 23:59:59"},
        {"number into date", asDate, [](CDBField& f) { f = 5; }, DBVT_DATE, "01/01/2000"},
        // Into a text.
        {"bool into text", asText, [](CDBField& f) { f = false; }, DBVT_STRING, "F"},
        {"char into text", asText, [](CDBField& f) { f = 'Z'; }, DBVT_STRING, "Z"},
        {"short into text", asText, [](CDBField& f) { f = short(-3); }, DBVT_STRING, "-3"},
        {"long into text", asText, [](CDBField& f) { f = 123456L; }, DBVT_STRING, "123456"},
        {"double into text", asText, [](CDBField& f) { f = 1.5; }, DBVT_STRING, "1.500000"},
        {"date into text", asText, [when](CDBField& f) { f = when; }, DBVT_STRING, "04/07/2022 12:30:00"},
        {"text into text", asText, [](CDBField& f) { f = QStringLiteral("àè"); }, DBVT_STRING, "àè"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDBField f;
        c.start(f);
        c.assign(f);
        // The text alone would not do: "65" could come from a long, a short or a text.
        EXPECT_EQ(f.m_dwType, c.kind);
        EXPECT_EQ(f.AsString(), c.asString);
    }

    // A text that is not a date leaves every part -1.
    CDBField date;
    // The field must be a date first: "domani" assigned to an empty field would simply make it a
    // text.
    date.Set(COleDateTime(2000, 1, 1, 0, 0, 0));
    date = "domani";
    EXPECT_EQ(date.m_pdate->year, -1);
    // Month and second are unsigned 16-bit parts, so the -1 written to them reads as 65535; the
    // year is signed and shows -1.
    EXPECT_EQ(date.m_pdate->month, 65535);
    EXPECT_EQ(date.m_pdate->second, 65535);
    EXPECT_EQ(date.AsDate().GetStatus(), COleDateTime::invalid);

    // A text assigned to an empty field gets the maximum length 255; a long binary never changes.
    CDBField text;
    text = QStringLiteral("abc");
    EXPECT_EQ(text.GetPrecision(), 255);
    CDBField binary = binaryField("xyz");
    // Neither a number nor a text changes the kind or the bytes of a binary field; only taking
    // over another field or variant does.
    binary = 5;
    binary = "nuovo";
    ASSERT_TRUE(binary.IsBinary());
    EXPECT_EQ(binary.AsBinary()->m_data, QByteArray("xyz"));
}

TEST(CDBField, ComparisonsAndAdditionBetweenEqualKinds) {
    auto text = [](const char* s) {
        CDBField f;
        f.Set(QString::fromUtf8(s), 20);
        return f;
    };
    auto number = [](long v) {
        CDBField f;
        f.Set(v);
        return f;
    };
    auto date = [](int d, int h) {
        CDBField f;
        f.Set(COleDateTime(2024, 1, d, h, 0, 0));
        return f;
    };
    // All three operators are stated for each pair, because less, greater and equal do not always
    // exclude each other here.
    struct Case {
        const char* what;
        CDBField a, b;
        bool less, greater, equal;
    };
    // Fields of different kinds answer false to all three, even text "3" against the number 3:
    // nothing is converted. Two fields without a value, or two binaries whatever their bytes,
    // answer true to all three, so for these a true result does not tell that the contents match.
    const Case cases[] = {
        {"longs", number(-5), number(3), true, false, false},
        {"equal longs", number(3), number(3), false, false, true},
        {"texts are case-sensitive", text("abc"), text("ABC"), false, true, false},
        {"equal texts", text("abc"), text("abc"), false, false, true},
        {"text and long", text("3"), number(3), false, false, false},
        {"dates", date(1, 10), date(1, 11), true, false, false},
        {"equal dates", date(2, 8), date(2, 8), false, false, true},
        {"bytes", byteField(200), byteField(10), false, true, false},
        {"booleans", makeField([](CDBField& f) { f.Set(false); }),
         makeField([](CDBField& f) { f.Set(true); }), true, false, false},
        {"doubles", makeField([](CDBField& f) { f.Set(0.1); }), makeField([](CDBField& f) { f.Set(0.2); }),
         true, false, false},
        {"two without value", CDBField(), CDBField(), true, true, true},
        {"two binaries", binaryField("a"), binaryField("b"), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
        EXPECT_EQ(c.a == c.b, c.equal);
    }
    // The fraction takes part in equality.
    CDBField d1 = date(3, 1), d2 = date(3, 1);
    // Set leaves the fraction at 0, so a difference has to be written into the member.
    d2.m_pdate->fraction = 5;
    EXPECT_FALSE(d1 == d2);
    // Against a plain variant.
    CDBVariant v;
    // A plain variant has no Set, so its kind and value are filled in by hand; the comparison
    // follows the same rule of equal kinds.
    v.m_dwType = DBVT_LONG;
    v.m_lVal = 3;
    EXPECT_TRUE(number(3) == v);
    EXPECT_FALSE(text("3") == v);

    // Addition works within one kind: bytes and longs are summed, texts are joined. For bytes 200
    // + 100 = 300, and 300 - 256 = 44.
    CDBField bytes = byteField(200);
    bytes += byteField(100);
    EXPECT_EQ(bytes.AsChar(), 44); // 300 wraps once
    CDBField sum = number(40);
    sum += number(2);
    EXPECT_EQ(sum.AsLong(), 42);
    CDBField words = text("Tizio");
    words += text(" Caio");
    EXPECT_EQ(words.AsString(), "Tizio Caio");
    // With different kinds the addition is ignored and the left side keeps its value, 1 and not 3.
    CDBField mixed = number(1);
    mixed += text("2");
    EXPECT_EQ(mixed.AsLong(), 1);
    CDBField flag = makeField([](CDBField& f) { f.Set(true); });
    flag += makeField([](CDBField& f) { f.Set(true); });
    EXPECT_TRUE(flag.AsBool());
}

TEST(CDBField, CopiesAreDeep) {
    CDBField original;
    original.Set(QStringLiteral("prima"), 30);
    // The null flag is raised over a stored text, to show that a copy takes the flag, the
    // precision and the text beneath it.
    original.SetNull(true);
    CDBField copy(original);
    EXPECT_TRUE(copy.IsNull());
    EXPECT_EQ(copy.GetPrecision(), 30);
    *original.m_pstring = QStringLiteral("dopo");
    // The copy has a string of its own, so the change made through the original's pointer does not
    // reach it.
    EXPECT_EQ(*copy.m_pstring, "prima");

    CDBField target;
    target.Set(5L);
    // Assigning a whole field replaces the kind, here long by text, where assigning a plain text
    // would have been converted into the long.
    target = original;
    EXPECT_TRUE(target.IsString());
    EXPECT_EQ(*target.m_pstring, "dopo");

    CDBField fromVariant;
    fromVariant.Set(QStringLiteral("x"), 99);
    // The cast picks the assignment from a variant instead of the one from a field. The temporary
    // is destroyed at the end of this statement, so the checks below pass only if the bytes were
    // copied and not shared.
    fromVariant = static_cast<const CDBVariant&>(CDBField(binaryField("bytes")));
    ASSERT_TRUE(fromVariant.IsBinary());
    EXPECT_EQ(fromVariant.GetPrecision(), 99); // only kind and value come from a variant
    EXPECT_EQ(fromVariant.AsBinary()->m_data, QByteArray("bytes"));

    // Here too the source is gone after the statement, and the copy must hold its own bytes.
    CDBField binaryCopy(binaryField("dati"));
    EXPECT_EQ(binaryCopy.AsBinary()->m_data, QByteArray("dati"));
    EXPECT_EQ(static_cast<CLongBinary*>(binaryCopy), nullptr);
}
