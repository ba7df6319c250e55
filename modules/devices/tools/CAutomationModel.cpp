/*
 * Answers one simulated request at a time, as a fiscal printer's automation object would. Answer
 * looks the dispatch id up in the maker's table, lets Call work out the result, and builds the
 * reply from that result and the arguments the table marks as by reference. Call logs and numbers
 * the member call, serves property reads, applies a scripted fault due at that number, then moves
 * the receipt and port state. SetFault and SetProperty prepare faults and property values
 * beforehand. One mutex guards the state that changes, so another thread can read it while
 * requests are answered.
 */
#include "devices/tools/CAutomationModel.h"
#include "platform/CCp1252.h"

namespace {

struct Member {
    quint32 dispid;
    const char* name;
    // Positions count from 0 and leave out the dispatch id: (1 << 1) | (1 << 2) marks the second
    // and third arguments.
    int byRef; // -1 all arguments, else a bit per argument position
};

// The names are more than labels: Call logs them and chooses the state change by them, so renaming
// a row changes behaviour.
const Member kEpson[] = {
    {0x600300AA, "opSubTot", 0},
    {0x600300AB, "opSubTotSconto", 0},
    {0x6003023E, "opPaymentLight", 0},
    {0x6003009B, "opReparto", 0},
    {0x6003009F, "opRepartoQDec", 0},
    {0x600300A3, "opRepartoReso", 0},
    {0x600300A5, "opRepartoResoQDec", 1 << 4},
    {0x60030100, "opRepartoAbbuono", 0},
    {0x6003009D, "opRepartoPercMinus", 0},
    {0x6003029B, "opAddRowDesc", 0},
    {0x600300AF, "opVoidTot", 0},
    {0x60030083, "opIniSNoFisc", 0},
    {0x60030080, "opDatiSNoFisc", 0},
    {0x60030082, "opEndSNoFisc", 0},
    {0x6003008C, "opProgTassa", 0},
    {0x6003008A, "opProgReparto", 0},
    {0x600300B8, "opZChiusuraFisc", 0},
    {0x60030084, "opMsgVisoreCortesia", 0},
    {0x68030041, "ModoApertura", 0},
    {0x68030042, "Porta", 0},
    {0x600300C0, "ApriPorta", 0},
    {0x600300C2, "PortaAperta", 0},
    {0x600300C1, "ChiudiPorta", 0},
    {0x68030040, "ErrorePrinter", 0},
};

// These ids are written in decimal but arrive in hex like the others: DirectIO, 36, is requested
// as 00000024.
const Member kOpos[] = {
    {37, "Open", 0},
    {32, "ClaimDevice", 0},
    {17, "DeviceEnabled", 0},
    {35, "Close", 0},
    {36, "DirectIO", (1 << 1) | (1 << 2)},
    {141, "BeginFiscalReceipt", 0},
    {167, "PrintRecItem", 0},
    {168, "PrintRecItemAdjustment", 0},
    {172, "PrintRecSubtotal", 0},
    {173, "PrintRecSubtotalAdjustment", 0},
    {53, "CapAdjustment", 0},
    {21, "ResultCodeExtended", 0},
};

const Member kNucleo[] = {
    {0x60030014, "Apri", -1},
    {0x60030015, "Chiudi", -1},
    {0x68030004, "Proprieta", -1},
    {0x60030032, "Comando", -1},
    {0x60030024, "BeginFiscalReceipt", -1},
    {0x60030028, "PrintRecItem", -1},
    {0x60030029, "PrintRecItemAdjustment", -1},
    {0x6003002E, "PrintRecSubtotal", -1},
    {0x6003002A, "PrintRecSubtotalAdjustment", -1},
    {0x6003002C, "PrintRecTotal", -1},
    {0x60030026, "EndFiscalReceipt", -1},
    {0x60030027, "DopoScontrino1", -1},
    {0x60030037, "DopoScontrino2", -1},
    {0x68030008, "ResultCodeExtended", -1},
    {0x6803000B, "CapItemAdjustment", -1},
    {0x6803000A, "CapPercentAdjustment", -1},
};

// The array size is deduced, so a table can grow without a count to keep in step. An id the maker
// lacks gives null, which Answer turns into a refusal.
template <std::size_t N>
const Member* find(const Member (&table)[N], quint32 dispid) {
    for (const Member& m : table)
        if (m.dispid == dispid)
            return &m;
    return nullptr;
}

} // namespace

// Every maker gets the full set, because SetFault treats a name as a property only if it is
// already in this map.
CAutomationModel::CAutomationModel(EMaker maker) : m_maker(maker) {
    m_properties.insert(QStringLiteral("printer-error"), 0);
    m_properties.insert(QStringLiteral("capability"), 1);
    m_properties.insert(QStringLiteral("extended"), 0);
    m_properties.insert(QStringLiteral("item-adjustments"), 1);
    m_properties.insert(QStringLiteral("percent-discounts"), 1);
}

// Each factory returns a new object owned by its caller; CDeviceSimulator::SetMode puts it in
// m_model.
CDeviceModel* CAutomationModel::MakeEpson() { return new CAutomationModel(eEpson); }
CDeviceModel* CAutomationModel::MakeOpos() { return new CAutomationModel(eOpos); }
CDeviceModel* CAutomationModel::MakeNucleo() { return new CAutomationModel(eNucleo); }

bool CAutomationModel::SetFault(const QString& name, const QString& value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_properties.contains(name)) {
        bool ok = false;
        const long v = value.toLong(&ok);
        if (ok)
            m_properties[name] = v;
        return ok;
    }
    // What is not a property is a fault for one call: the first part is the call number, from 1,
    // and the rest depends on the name.
    const QStringList parts = value.split(QLatin1Char(':'));
    bool ok = false;
    const int n = parts.value(0).toInt(&ok);
    if (!ok || n < 1)
        return false;
    Fault fault;
    bool okCode = true, okDetail = true;
    if (name == QLatin1String("paper-out") && m_maker == eEpson && parts.size() == 1) {
        fault = {-1, 3};
    } else if (name == QLatin1String("paper-low") && m_maker == eEpson && parts.size() <= 2) {
        // paper-low@4:2 arrives here as "4:2" and stores {-1, 2} for call 4; a plain paper-low@4
        // stores {-1, 1}.
        fault = {-1, parts.size() == 2 ? parts.at(1).toLong(&okDetail) : 1};
    } else if (name == QLatin1String("busy") && m_maker == eEpson && parts.size() == 1) {
        fault = {9, 0};
    } else if (name == QLatin1String("error") && (parts.size() == 2 || parts.size() == 3)) {
        fault.code = parts.at(1).toLong(&okCode);
        fault.detail = parts.size() == 3 ? parts.at(2).toLong(&okDetail) : 0;
    } else {
        return false;
    }
    if (!okCode || !okDetail)
        return false;
    // A second fault for the same call number replaces the first.
    m_faults.insert(n, fault);
    return true;
}

QByteArray CAutomationModel::Answer(const QByteArray& payload) {
    const QStringList fields = CCp1252::Decode(payload).split(QLatin1Char('|'));
    bool ok = false;
    const quint32 dispid = fields.value(0).toUInt(&ok, 16);
    // The id must be exactly eight characters that read as hex, so an empty payload is refused
    // too. A refusal never reaches Call, so it is neither logged nor counted.
    const Member* member = !ok || fields.value(0).size() != 8 ? nullptr
                           : m_maker == eEpson                 ? find(kEpson, dispid)
                           : m_maker == eOpos                  ? find(kOpos, dispid)
                                                               : find(kNucleo, dispid);
    if (!member)
        return QByteArray("1MEMBRO SCONOSCIUTO");
    const QStringList args = fields.mid(1);
    const long code = Call(dispid, QString::fromLatin1(member->name), args);
    // The leading 0 says the member was found and the result follows it: -1 gives "0-1". OPOS
    // "00000024|a|b|c" with result 0 gives "00|b|c".
    QByteArray reply = "0" + QByteArray::number(qint64(code));
    for (int i = 0; i < args.size(); ++i) {
        if (member->byRef == -1 || (member->byRef & (1 << i))) {
            reply += '|';
            reply += CCp1252::Encode(args.at(i));
        }
    }
    return reply;
}

long CAutomationModel::Call(quint32 dispid, const QString& name, const QStringList& args) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls << QStringLiteral("%1(%2)").arg(name, args.join(QLatin1Char(',')));
    // Property reads advance the number too, but return before the fault lookup. If call 2 is such
    // a read, error@2:9 does not fire, since the next call is already 3.
    const int n = ++m_count;
    // Reading a property answers its value and changes nothing.
    if (m_maker == eEpson && dispid == 0x68030040)
        return m_properties.value(QStringLiteral("printer-error"));
    if (m_maker == eOpos && dispid == 53)
        return m_properties.value(QStringLiteral("capability"));
    if ((m_maker == eOpos && dispid == 21) || (m_maker == eNucleo && dispid == 0x68030008))
        return m_properties.value(QStringLiteral("extended"));
    if (m_maker == eNucleo && dispid == 0x6803000B)
        return m_properties.value(QStringLiteral("item-adjustments"));
    if (m_maker == eNucleo && dispid == 0x6803000A)
        return m_properties.value(QStringLiteral("percent-discounts"));
    // Cleared before the fault lookup, so the property describes the latest call that was not
    // itself a read of it.
    if (m_maker == eEpson)
        m_properties[QStringLiteral("printer-error")] = 0;
    // With paper-low@3:1 a sale as call 3 is still recorded and gives its ordinary result, while
    // printer-error stays 1. With paper-out@3 the call returns -1 here, before any receipt state
    // moves.
    if (const auto fault = m_faults.constFind(n); fault != m_faults.constEnd()) {
        if (m_maker == eEpson)
            m_properties[QStringLiteral("printer-error")] = fault->detail;
        else
            m_properties[QStringLiteral("extended")] = fault->detail;
        // Paper near its end does not stop the printer: the call is done.
        if (!(m_maker == eEpson && fault->code == -1 && (fault->detail == 1 || fault->detail == 2)))
            return fault->code;
    }
    // The receipt's state.
    const bool sale = name.startsWith(QLatin1String("opReparto")) || name == QLatin1String("PrintRecItem");
    // The prefix also takes in opRepartoReso and opRepartoAbbuono, while PrintRecItemAdjustment is
    // no sale. A sale with no open receipt starts one by itself.
    if (name == QLatin1String("BeginFiscalReceipt") || (sale && m_receipt != eOpen)) {
        m_receipt = eOpen;
        m_receipts << CReceipt();
    }
    // Both lists have a last entry: the call was logged above under this same lock, and an open
    // receipt always has its record in m_receipts.
    if (sale)
        m_receipts.last().sales << m_calls.last();
    if (name == QLatin1String("opVoidTot")) {
        if (m_receipt == eClosed) {
            // Command sequence not allowed: the receipt is already closed.
            m_properties[QStringLiteral("printer-error")] = 11;
            return -1;
        }
        // m_receipt and the state of the last record change together. With no receipt yet, or one
        // already voided, the void returns 0 and changes nothing.
        if (m_receipt == eOpen) {
            m_receipt = eVoided;
            m_receipts.last().state = eVoided;
        }
    }
    const bool ends = name == QLatin1String("EndFiscalReceipt") || name == QLatin1String("opPaymentLight") ||
                      (name == QLatin1String("DirectIO") && args.value(2).startsWith(QLatin1String("5/")));
    // Only an open receipt can complete, so a repeated close does not count twice.
    if (ends && m_receipt == eOpen) {
        m_receipt = eClosed;
        m_receipts.last().state = eClosed;
        ++m_completed;
    }
    if (name == QLatin1String("ApriPorta"))
        m_portOpen = true;
    if (name == QLatin1String("ChiudiPorta"))
        m_portOpen = false;
    if (name == QLatin1String("PortaAperta"))
        return m_portOpen ? 1 : 0;
    return 0;
}

// The receipt is voided without counting as completed. The call number and the faults still to
// come carry on.
void CAutomationModel::PowerBack() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_receipt == eOpen) {
        m_receipt = eVoided;
        m_receipts.last().state = eVoided;
    }
}

QStringList CAutomationModel::Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

// Only the log is emptied: the call number keeps running, so later faults must still be numbered
// from the first call.
void CAutomationModel::ClearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

CAutomationModel::EReceipt CAutomationModel::Receipt() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_receipt;
}

int CAutomationModel::ReceiptsCompleted() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completed;
}

QList<CAutomationModel::CReceipt> CAutomationModel::Receipts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_receipts;
}

// A name not yet in the map is added, and from then on SetFault accepts it as a property as well.
void CAutomationModel::SetProperty(const QString& name, long value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_properties[name] = value;
}
