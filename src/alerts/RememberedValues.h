#pragma once

#include <QString>
#include <QStringList>

// The remembered SMTP servers, e-mail addresses and network-message recipients: text files of
// the program folder, one value per line, only ever appended to.
namespace alerts::RememberedValues {

enum class List {
    SmtpServers,   // SMTPServer.txt
    SmtpAddresses, // SMTPAddress.txt, senders and recipients alike
    IpAddresses,   // IPAddress.txt
};

// "SMTPServer.txt" and so on.
QString fileName(List list);
QString path(List list);

// Every line in file order, without its line end; an empty line is an empty value. A missing
// or unreadable file gives no values.
QStringList read(List list);

// Appends the value as one line ended by CRLF, creating the file. A control character is
// written as a blank, so a value never splits its line. False when the file cannot be written.
bool append(List list, const QString& value);

} // namespace alerts::RememberedValues
