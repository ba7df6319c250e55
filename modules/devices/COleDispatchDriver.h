#pragma once
// The automation object of a printer maker, reached by dispatch id, as a device session of
// our own on the device link: each member call is one request, its reply the member's result.
//
//   request payload: the dispatch id in eight upper-case hex digits, then for each argument
//                    '|' and its text: I2, I4 and BOOL (1 or 0) in decimal, CY with four
//                    decimals, R4 in its shortest decimal form, BSTR with '|' and control
//                    characters made blanks (the link sends it in Windows-1252);
//   reply payload:   the member's result code (or the value of a property read), then for
//                    each argument passed by reference, in order, '|' and its new text.
//
// A session is created for a ProgID the system knows on the workstation's device; without a
// device (file mode) it is created and every call finds the link not open.
#include "devices/CDeviceLink.h"
#include <QList>
#include <QString>
#include <QStringList>

class Decimal;

class COleDispatchDriver {
public:
    struct CArg {
        enum EType { eI2, eI4, eBool, eCy, eR4, eBstr };
        EType type = eI4;
        QString text;
        bool byRef = false;

        static CArg I2(int value);
        static CArg I4(long value);
        static CArg Bool(bool value);
        static CArg Cy(const Decimal& value);
        static CArg R4(float value);
        static CArg Bstr(const QString& value);
        CArg& Ref() {
            byRef = true;
            return *this;
        }
    };

    struct CResult {
        CDeviceLink::EOutcome outcome = CDeviceLink::eNotOpen;
        long code = 0;      // the member's result, valid when the link outcome is eOk
        QString deviceText; // the device's error text (eDeviceError)
        bool Ok() const { return outcome == CDeviceLink::eOk; }
    };

    // `logPath`: the link's byte log.
    explicit COleDispatchDriver(const QString& logPath);
    ~COleDispatchDriver();
    COleDispatchDriver(const COleDispatchDriver&) = delete;
    COleDispatchDriver& operator=(const COleDispatchDriver&) = delete;

    // False with an error text and a status code (HRESULT) when the ProgID is unknown or the
    // device cannot be reached.
    bool CreateDispatch(const QString& progId, const CDeviceLink::CTarget& target, QString* error, long* status);
    void ReleaseDispatch();
    bool IsAttached() const { return m_bAttached; }

    // One member call; by-reference arguments take the texts the reply gives back.
    CResult Invoke(quint32 dispid, QList<CArg>& args, int replyTimeoutMs = CDeviceLink::LinkReplyTimeout);
    CResult Invoke(quint32 dispid, QList<CArg>&& args = {},
                   int replyTimeoutMs = CDeviceLink::LinkReplyTimeout) {
        return Invoke(dispid, args, replyTimeoutMs);
    }

    // The request payload of a call (what the device receives).
    static QString Request(quint32 dispid, const QList<CArg>& args);
    // A text made safe for an argument: '|' and control characters become blanks.
    static QString SafeText(const QString& text);

    static constexpr long kClassNotRegistered = long(0x80040154L - 0x100000000L);
    static constexpr long kServerUnavailable = long(0x800706BAL - 0x100000000L);

private:
    CDeviceLink m_link;
    bool m_bAttached = false;
};
