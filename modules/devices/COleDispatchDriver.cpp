/*
 * Turns member calls into text requests on the device link and the replies back into a result code
 * and by-reference arguments. CreateDispatch checks the ProgID, opens the link where there is a
 * device and marks the session attached; until then Invoke returns eNotOpen without sending.
 * Fields are separated by '|', which is why texts pass through SafeText.
 */
#include "devices/COleDispatchDriver.h"
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include <charconv>

namespace {

const char* const kProgIds[] = {"EpsonFP2.EpsonFPControl", "OPOS.FiscalPrinter", "RCHNucleo.RchEcrNucleo"};

} // namespace

// Narrowed to 16 bits: 40000 goes out as -25536.
COleDispatchDriver::CArg COleDispatchDriver::CArg::I2(int value) {
    return {eI2, QString::number(static_cast<short>(value)), false};
}

// A long may have 64 bits here, so the value is cut to the 32 that an I4 holds.
COleDispatchDriver::CArg COleDispatchDriver::CArg::I4(long value) {
    return {eI4, QString::number(static_cast<qint32>(value)), false};
}

COleDispatchDriver::CArg COleDispatchDriver::CArg::Bool(bool value) {
    return {eBool, value ? QStringLiteral("1") : QStringLiteral("0"), false};
}

COleDispatchDriver::CArg COleDispatchDriver::CArg::Cy(const Decimal& value) {
    // Currency keeps four decimals, halves to the even digit.
    Decimal cy(value);
    cy.MakeRound(4);
    cy.Round3(4);
    return {eCy, cy.ToString2(LOCALE_INVARIANT, false), false};
}

COleDispatchDriver::CArg COleDispatchDriver::CArg::R4(float value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float (0.1f gives "0.1") and
    // no NUL, hence the explicit length.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {eR4, QString::fromLatin1(buffer, int(end - buffer)), false};
}

COleDispatchDriver::CArg COleDispatchDriver::CArg::Bstr(const QString& value) {
    return {eBstr, SafeText(value), false};
}

// Replaces one for one, so the length is kept: "A|B" becomes "A B". This also removes STX and ETX,
// which the link refuses in a payload.
QString COleDispatchDriver::SafeText(const QString& text) {
    QString safe = text;
    for (QChar& c : safe)
        if (c == QLatin1Char('|') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return safe;
}

QString COleDispatchDriver::Request(quint32 dispid, const QList<CArg>& args) {
    // Upper case is applied before the arguments are added, so their texts keep their case. Id 26
    // with I2(5) and Bstr("ab") gives "0000001A|5|ab".
    QString payload = QStringLiteral("%1").arg(dispid, 8, 16, QLatin1Char('0')).toUpper();
    for (const CArg& arg : args) {
        payload += QLatin1Char('|');
        payload += arg.text;
    }
    return payload;
}

COleDispatchDriver::COleDispatchDriver(const QString& logPath) : m_link(logPath) {}

COleDispatchDriver::~COleDispatchDriver() = default;

bool COleDispatchDriver::CreateDispatch(const QString& progId, const CDeviceLink::CTarget& target, QString* error,
                                        long* status) {
    // An earlier session is ended first, so a failure below leaves the object unattached.
    ReleaseDispatch();
    auto fail = [&](long code, const QString& text) {
        if (status)
            *status = code;
        if (error)
            *error = text;
        return false;
    };
    bool known = false;
    for (const char* id : kProgIds)
        known = known || progId == QLatin1String(id);
    if (!known)
        return fail(kClassNotRegistered, QStringLiteral("Classe non registrata: %1").arg(progId));
    if (target.kind == CDeviceLink::CTarget::eDevice || target.kind == CDeviceLink::CTarget::eTcp) {
        QString linkError;
        if (!m_link.Open(target, &linkError))
            return fail(kServerUnavailable, linkError);
    }
    m_bAttached = true;
    return true;
}

void COleDispatchDriver::ReleaseDispatch() {
    m_link.Close();
    m_bAttached = false;
}

COleDispatchDriver::CResult COleDispatchDriver::Invoke(quint32 dispid, QList<CArg>& args, int replyTimeoutMs) {
    CResult result;
    if (!m_bAttached)
        return result;
    const CDeviceLink::CReply reply = m_link.Exchange(Request(dispid, args), replyTimeoutMs);
    result.outcome = reply.outcome;
    if (reply.outcome == CDeviceLink::eDeviceError)
        result.deviceText = reply.text;
    if (!reply.Ok())
        return result;
    const QStringList fields = reply.text.split(QLatin1Char('|'));
    bool ok = false;
    // An empty reply still splits into one empty field, which fails the conversion like any other
    // non-number.
    result.code = fields.value(0).toLong(&ok);
    if (!ok) {
        // A reply that is not a result: the session cannot tell what the member did.
        result.outcome = CDeviceLink::ePartialReply;
        return result;
    }
    // Field 0 is the code, so by-reference texts start at 1. With a plain argument and two by
    // reference, "0|AB|7" gives "AB" to the second and "7" to the third; arguments left without a
    // field keep their text.
    int next = 1;
    for (CArg& arg : args)
        if (arg.byRef && next < fields.size())
            arg.text = fields.at(next++);
    return result;
}
