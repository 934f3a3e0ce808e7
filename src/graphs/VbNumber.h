#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

// The number rules the graph settings travel by, and amounts: values held as a 64-bit
// integer of ten-thousandths, as the original's currency type held them.
namespace graphs {

// An error that ends a drawing (overflow, a text that is no number, an index out of range):
// the run-time error number, with the error table's text.
class GraphError : public std::runtime_error {
public:
    explicit GraphError(int number);
    int number() const { return m_number; }

private:
    int m_number;
};

using Amount = qint64;
constexpr Amount kAmountScale = 10000;

namespace vb {

// The leading-number rule: the number at the start of the text (blanks skipped, a sign, digits,
// a decimal point, an exponent, or &H / &O digits); 0 when there is none.
double val(const QString& text);
// Nearest integer, halves to the even one.
double roundEven(double value);
// Nearest 32-bit integer, halves to even; throws GraphError outside that range.
qint32 toInt(double value);
// The whole text as a number (blanks around it allowed, &H / &O accepted), rounded to a 32-bit
// integer; throws GraphError when the text is not a number.
qint32 toLong(const QString& text);

} // namespace vb

// Amount of a number, rounded to four decimals (halves to even); throws GraphError on overflow.
Amount toAmount(double value);
inline double amountValue(Amount a) {
    return double(a) / double(kAmountScale);
}
inline Amount wholeAmount(qint64 units) {
    return units * kAmountScale;
}
// Checked arithmetic on amounts.
Amount addAmounts(Amount a, Amount b);
// a / n as an amount, halves to even.
Amount divideAmount(Amount a, qint64 n);

// A number format "#0" or "#0." followed by k "0": the number of decimals it gives.
int formatDecimals(const QString& format);
QString decimalsFormat(int decimals);
// Format(value, format) with "." as the decimal point, rounded half away from zero.
QString formatAmount(Amount value, const QString& format);
QString formatNumber(double value, const QString& format);
// The plain decimal text of an amount ("12.5", "100", "-0.25").
QString amountText(Amount value);

} // namespace graphs
