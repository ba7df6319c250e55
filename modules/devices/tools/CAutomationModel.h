#pragma once
// The automation objects of three makers (Epson, OPOS, RCH Nucleo) behind the simulator: each
// request is one member call by dispatch id (COleDispatchDriver's payload), answered with the
// member's result and the by-reference arguments echoed. Every call is kept, in order, as
// "name(arg,arg,...)" for the tests to compare.
//
// The device's state: the receipt (open, closed, voided; receipts completed; the sale calls
// each receipt held), the printer error property (Epson), the capability property and the
// extended result (OPOS), the item-adjustment and percentage-discount properties (Nucleo).
// An Epson void of a receipt already closed is refused (result -1, printer error 11) and
// changes nothing.
//
// Fault items of these modes, N counting the member calls from 1:
//   paper-out@N       Epson: result -1, printer error 3
//   paper-low@N[:V]   Epson: result -1, printer error V (1 or 2, default 1)
//   busy@N            Epson: result 9
//   error@N:CODE[:EXT] the result CODE (OPOS and Nucleo: 114 with the extended value EXT)
//   printer-error=V, capability=0|1, extended=V, item-adjustments=0|1, percent-discounts=0|1
#include "devices/tools/CDeviceSimulator.h"
#include <QMap>
#include <QStringList>
#include <mutex>

class CAutomationModel : public CDeviceModel {
public:
    enum EMaker { eEpson, eOpos, eNucleo };
    enum EReceipt { eNone, eOpen, eClosed, eVoided };
    // One receipt the printer held: how it ended (eOpen while it runs) and its sale calls.
    struct CReceipt {
        EReceipt state = eOpen;
        QStringList sales;
    };

    explicit CAutomationModel(EMaker maker);
    static CDeviceModel* MakeEpson();
    static CDeviceModel* MakeOpos();
    static CDeviceModel* MakeNucleo();

    bool SetFault(const QString& name, const QString& value) override;
    QByteArray Answer(const QByteArray& payload) override;
    // Back from a power cut: a receipt left open is voided.
    void PowerBack() override;

    // What the tests read (any thread).
    QStringList Calls() const;
    void ClearCalls();
    EReceipt Receipt() const;
    int ReceiptsCompleted() const;
    // Every receipt begun, in order.
    QList<CReceipt> Receipts() const;
    void SetProperty(const QString& name, long value);

private:
    struct Fault {
        long code = 0;
        long detail = 0; // printer error (Epson) or extended result
    };
    long Call(quint32 dispid, const QString& name, const QStringList& args);

    EMaker m_maker;
    mutable std::mutex m_mutex;
    QStringList m_calls;
    QMap<int, Fault> m_faults;
    QMap<QString, long> m_properties;
    int m_count = 0;
    EReceipt m_receipt = eNone;
    int m_completed = 0;
    QList<CReceipt> m_receipts;
    bool m_portOpen = false;
};
