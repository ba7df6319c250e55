#pragma once
// A Ditron cash register as its driver sees it through the device link (the simulator's mode
// "ditron"): request payload the
// command text, reply payload the result code in decimal, "|" and the reply text ("0|" when
// done).
//
// The model keeps the register's position: "CLEAR" and "CHIAVE REG" put it in the sales
// position; the first "VEND" opens a receipt, inside which only VEND, SCONTO, PRMSG, PERCA,
// SUBT, ALLEG ON, INP and CHIUS TEND are taken; CHIUS TEND closes it once the tenders cover
// its total (a tender without IMPORTO covers the rest) and raises the receipt counter; then
// the attachment lines armed by "ALLEG ON" (ALLEG RIGA ... ALLEG FINE). "INP TERM=TSTVOID"
// and "CHIUS" void the open receipt. Programming records (PIVA, PREP, PPLUEM, POFFEM) only
// between "PROG NOPRINT" and "FINEPROG". "EM_LINK CMD='DA'" and "LEGGI NF=22" answer "0|",
// then one frame a line of the sales file ("0|" + line), then an empty frame.
//
// The programming records "PIVA NR=k, ALIQ=x" and "PREP NR=n, ..., IVA=k" are kept: department n
// then books its sales at rate x (AliquotaReparto), as the register prints them in its daily
// report by rate.
//
// Refusals: an unknown keyword, a command out of sequence, a text field with a quote or a
// comma inside, and the paper out (paper-out@N: that command and every later one refused
// with "CARTA ESAURITA" until a "CLEAR" after paper-in@M).
#include "devices/tools/CDeviceSimulator.h"
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <mutex>

class CDitronModel : public CDeviceModel {
public:
    CDitronModel();
    static CDeviceModel* Make();

    // paper-out@N (N or N-M) and paper-in@N.
    bool SetFault(const QString& name, const QString& value) override;
    QList<QByteArray> Replies(const QByteArray& payload, int frame) override;
    // Back from a power cut: a receipt left open is lost, the counter stays.
    void PowerBack() override;

    // Set before Start.
    void SetCounter(int counter) { m_counter = counter; }
    // The clock: the real one moved by an offset, or a fixed time.
    void SetClockOffset(qint64 seconds) { m_clockOffset = seconds; }
    void SetClock(const QDateTime& fixed) { m_clock = fixed; }
    void SetMatricola(const QString& text) { m_matricola = text; }
    // The lines of the sales files the register sends (empty lines are sent too).
    void SetVendite(const QStringList& lines) { m_vendite = lines; }
    void SetReparti(const QStringList& lines) { m_reparti = lines; }

    // What the register took and did, for the tests.
    QStringList Commands() const; // every request, in order (refused ones too)
    QStringList Accepted() const; // the accepted ones
    int Counter() const;
    bool ReceiptOpen() const;
    // The VAT rate department n books its sales at, as programmed ("22.00"); empty when the
    // department or its VAT position was never programmed.
    QString AliquotaReparto(int reparto) const;
    bool Programming() const;
    void ClearCommands();

private:
    enum EPosition { eOff, eReg, eProg, eReceipt, eAttachment, eNoFiscal };
    QList<QByteArray> Handle(const QString& command);
    static bool ValidTexts(const QString& command);

    mutable std::mutex m_mutex;
    QStringList m_commands;
    QStringList m_accepted;
    EPosition m_position = eOff;
    int m_counter = 41;
    qint64 m_clockOffset = 0;
    QDateTime m_clock;
    QString m_matricola = QStringLiteral("99MEY012345");
    QStringList m_vendite;
    QStringList m_reparti;
    std::set<int> m_paperOutAt, m_paperInAt;
    QMap<int, QString> m_aliquote; // VAT position -> rate
    QMap<int, int> m_repartiIva;   // department -> VAT position
    bool m_paperOut = false;
    bool m_paperBack = false;
    bool m_attachmentArmed = false;
    bool m_voidArmed = false;
    long long m_totalCents = 0;
    long long m_paidCents = 0;
    long long m_lastCents = 0;
    bool m_anySale = false;
};
