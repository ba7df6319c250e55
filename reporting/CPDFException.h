#pragma once
// An error of the PDF writer (libharu): its error and detail numbers and the English
// description that the writer's documentation gives for the error number. PdfErrorHandler,
// the handler every PDF document of the report engine is made with, throws one.
#include <QString>
#include <exception>

class CPDFException : public std::exception {
public:
    CPDFException(bool autoDelete, unsigned long errorNo, unsigned long detailNo, void* userData);
    ~CPDFException() override;

    const char* what() const noexcept override;
    // Copies at most size - 1 characters of the message and a terminator; false without a
    // buffer or room. The help context, when asked for, is 0.
    bool GetErrorMessage(char* buffer, unsigned int size, unsigned int* helpContext = nullptr);

    // The description of an error number: "No error" for 0, the writer's text for its
    // numbers, "Unknown error occured, please report" for any other.
    static QString MessageOf(unsigned long errorNo);

    bool m_bAutoDelete;
    unsigned long m_nErrorNo;
    unsigned long m_nDetailNo;
    void* m_pUserData;
    QString m_strMessage;

private:
    QByteArray m_what;
};

// The writer's error handler: throws a CPDFException with the three values.
void PdfErrorHandler(unsigned long errorNo, unsigned long detailNo, void* userData);
