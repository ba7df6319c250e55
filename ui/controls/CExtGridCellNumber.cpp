/*
 * Turns a stored value into the text a number cell shows. Qt's base delegate asks displayText for
 * the text, which passes through GetText: the value is prepared by a virtual hook, parsed into a
 * Decimal, written as invariant text and rebuilt with the locale's signs. A derived cell can
 * replace either hook and keep the rest. The cell holds no state, so the same value and locales
 * give the same text.
 */
#include "controls/CExtGridCellNumber.h"

#include "dblib/Decimal.h"
#include "platform/LocaleService.h"

namespace {

// The value as a decimal number; false for none.
bool decimalOf(const QVariant& value, Decimal& number) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fixed notation with the shortest exact digits keeps exponents out of the text: 0.00001
        // is parsed from "0.00001", not "1e-05".
        return number.FromString(QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest),
                                 LOCALE_INVARIANT);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return number.FromString(value.toString(), LOCALE_INVARIANT);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        return !text.isEmpty() && number.FromString(text, LOCALE_INVARIANT);
    }
    default:
        return false;
    }
}

} // namespace

CExtGridCellNumber::CExtGridCellNumber(QObject* parent) : QStyledItemDelegate(parent) {}

CExtGridCellNumber::~CExtGridCellNumber() = default;

QString CExtGridCellNumber::displayText(const QVariant& value, const QLocale& locale) const {
    return GetText(value, locale);
}

QString CExtGridCellNumber::GetText(const QVariant& value, const QLocale& locale) const {
    QVariant prepared = value;
    // The hook works on a copy, so a derived cell can overwrite the value without touching the
    // model's data.
    if (!prepared.isValid() || !OnTextGetPrepareVariant(&prepared))
        return QString();
    Decimal number;
    if (!decimalOf(prepared, number))
        return QString();
    // Invariant text: an optional sign, the whole part, an optional "." and the decimals.
    QString text = number.ToString2(LOCALE_INVARIANT, false);
    const bool negative = text.startsWith(QLatin1Char('-'));
    // The sign comes off before grouping, which counts characters: with it, "-123" would get a
    // separator right after the minus.
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString decimals = point < 0 ? QString() : text.mid(point + 1);
    QString separator;
    OnQueryThousandSeparator(separator);
    if (!separator.isEmpty()) {
        // Working from the right keeps the positions still to come valid after an insert.
        // "1234567" is cut at 4 and then at 1, giving 1|234|567; "123456" stops at 0, so no
        // separator leads the number.
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, separator);
    }
    QString shown = negative ? locale.negativeSign() + whole : whole;
    if (!decimals.isEmpty())
        shown += locale.decimalPoint() + decimals;
    return shown;
}

bool CExtGridCellNumber::OnTextGetPrepareVariant(QVariant* value) const {
    return value != nullptr;
}

void CExtGridCellNumber::OnQueryThousandSeparator(QString& separator) const {
    separator = QLocale().groupSeparator();
}

void CExtGridCellNumber::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which would otherwise replace it with the model's own alignment.
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
