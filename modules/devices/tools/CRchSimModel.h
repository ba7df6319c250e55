#pragma once
// The RCH G2000 and Mizar registers as the simulators answer them: which 50-character records
// and which keyboard lines the register takes. The control channel's mode "rch" of devsim
// answers each request "200|" + record + "|01" with status '0' and the register's result:
// "1001" accepted, else a refusal code (kRefused...). The transfer program stand-in
// rch-transfer-sim checks its files with the same rules.
#include <QByteArray>
#include <QString>

class CRchSimModel {
public:
    static constexpr const char* kAccepted = "1001";
    static constexpr const char* kRefusedLength = "1102";  // not 50 characters
    static constexpr const char* kRefusedCode = "1103";    // unknown record code
    static constexpr const char* kRefusedDigits = "1104";  // a digit field holds something else
    static constexpr const char* kRefusedRequest = "1105"; // not "200|record|01"
    static constexpr const char* kPaperOut = "1114";       // paper out

    // Empty when the register takes the record, else the refusal code.
    static QString CheckRecord(const QString& record);
    // Whether the line is one the register's keyboard file may hold.
    static bool IsKeyboardLine(const QString& line);
    // The reply payload to a control-channel request; `paperOut`: the paper ran out.
    static QByteArray Answer(const QByteArray& payload, bool paperOut);
};
