#include "mail/CarrierGateways.h"

namespace volantix {

const std::array<QString, kCarrierCount>& CarrierGateways() {
    // The domains each carrier publishes for mail to text messages.
    static const QString verizon = QStringLiteral("@vtext.com");
    static const std::array<QString, kCarrierCount> gateways = {
        QString(),                                    // 0  Do Not Use
        QStringLiteral("@txt.att.net"),               // 1  ATT (Send to email)
        QStringLiteral("@sms.myboostmobile.com"),     // 2  Boost Mobile
        QStringLiteral("@sms.cricketwireless.net"),   // 3  Cricket Wireless
        QStringLiteral("@msg.fi.google.com"),         // 4  Google Project
        QStringLiteral("@text.republicwireless.com"), // 5  Republic Wireless
        QStringLiteral("@messaging.sprintpcs.com"),   // 6  Sprint
        verizon,                                      // 7  Straight Talk/ Xfinity
        QStringLiteral("@tmomail.net"),               // 8  T-Mobile
        QStringLiteral("@message.ting.com"),          // 9  Ting
        verizon,                                      // 10 Tracfone (send to email)
        QStringLiteral("@email.uscc.net"),            // 11 US Cellular
        verizon,                                      // 12 Verizon/Spectrum
        QStringLiteral("@vmobl.com"),                 // 13 Virgin Mobile
    };
    return gateways;
}

} // namespace volantix
