#pragma once
// A string with a few text operations of the tax domain: lire grouping, month names and
// the fiscal code.
#include <QString>

class CStringEx : public QString {
public:
    CStringEx() = default;
    CStringEx(const CStringEx&) = default;
    CStringEx(const QString& text) : QString(text) {}
    CStringEx(const char* text) : QString(QString::fromUtf8(text)) {}
    virtual ~CStringEx();

    CStringEx& operator=(const CStringEx&) = default;
    CStringEx& operator=(const QString& text);

    // Removes every occurrence of each character of `chars`.
    CStringEx& Remove(const char* chars);
    static bool IsCharInStr(QChar c, const QString& str);

    // The characters grouped in threes from the right with '.', after "£ " when asked.
    QString GetLire(bool withSymbol) const;
    // The value unchanged.
    QString GetEuro(int decimals) const;
    // A day/month/year text as month/day/year (characters 1-2 and 4-5 exchanged).
    QString GetOleDateTime() const;

    // "Gennaio" .. "Dicembre"; empty outside 1-12.
    static QString GetNomeMese(int month);
    // The fiscal code from day, month and year; sex 1 is female, as everywhere else.
    static QString GetCodiceFiscale(const QString& surname, const QString& name, int sex, int day, int month,
                                    int year, const QString& townCode);

    static int CodFisTabA(QChar c);
    static int CodFisTabB(QChar c);
    static QChar CodFisTabC(int n);
};
