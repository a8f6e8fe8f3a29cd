// The main window's mail: the baggage report, the group e-mail and the sender behind both.
#include "app/MainWindow.h"
#include "loadsheet/LoadSheet.h"
#include "ui/loadsheet/LoadSheetView.h"
#include "ui/loadsheet/StatusLight.h"
#include "mail/BaggageReport.h"
#include "mail/GroupEmail.h"
#include "mail/MailSender.h"
#include "mail/MailSettings.h"
#include "ui/mail/GlobalEmailFrames.h"
#include "ui/mail/SendMail.h"
#include "ui/personnel/PersonnelFrame.h"
#include "setup/SecretStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace volantix {

Status MainWindow::EmailSend(const QString& smtpserver, const QString& sendusername,
                             const QString& sendpassword, quint16 smtpserverport, qint16 Auth,
                             const QString& From, const QString& SendTo, const QString& BCC,
                             const QString& Subject, const QString& TextMessage) {
    const QString html = QStringLiteral("<pre>") + TextMessage + QStringLiteral("</pre>");
    const Status sent = sendMailWhileBusy(this,
                                          smtpAccount(smtpserver, sendusername, sendpassword,
                                                      smtpserverport, Auth, m_connection.caBundle),
                                          {From, SendTo, BCC, Subject, html});
    m_light->setState(sent ? StatusLight::State::Sent : StatusLight::State::Failed);
    // The light says whether; its tooltip says why, for the agent who asks.
    if (!sent)
        m_light->setToolTip(tr("Not sent: %1").arg(sent.error));
    return sent;
}

QString MainWindow::smtpPassword() const {
    const QString stored = m_rs.empty() ? QString() : m_rs.front().EmailPassword;
    return m_secrets->read(QLatin1String(SecretStore::kSmtpPassword)).value_or(stored);
}

std::optional<MailSettings> MainWindow::usableMailSettings() {
    MailSettings settings = readMailSettings(m_rs, smtpPassword(), m_connection.caBundle);
    if (settings.problem) {
        m_light->setState(StatusLight::State::Failed);
        prompt().message(this, Prompt::Icon::Exclamation, windowTitle(),
                         tr("Nothing was sent. %1").arg(*settings.problem));
        return std::nullopt;
    }
    return settings;
}

Status MainWindow::sendWithSettings(const MailSettings& settings, const QString& sendTo,
                                    const QString& bcc, const QString& subject,
                                    const QString& text) {
    const SmtpAccount& a = settings.account;
    return EmailSend(a.server, a.user, a.password, quint16(a.port), qint16(a.auth), settings.from,
                     sendTo, bcc, subject, text);
}

void MainWindow::onEmailReport() {
    const std::optional<MailSettings> settings = usableMailSettings();
    if (!settings)
        return;
    ReportInput in;
    in.date = m_flightDate;
    in.flightNumber = m_flightNumber;
    in.tail = m_header[0]->text();
    in.aircraftType = m_header[1]->text();
    in.pic = m_crew[0]->currentText();
    in.sic = m_crew[1]->currentText();
    in.lineCrew = m_crew[2]->currentText();
    in.departing = m_departure->text();
    const LoadSheetView& sheet = *m_sheet;
    in.addtlWeight = sheet.fieldText(LoadSheet::AddtlWeight);
    in.rushBags = sheet.fieldText(LoadSheet::RushBags);
    in.zeroFuelWeight = sheet.fieldText(LoadSheet::ZeroFuelWeight);
    in.fuelWeight = sheet.fieldText(LoadSheet::FuelWeight);
    in.rampWeight = sheet.fieldText(LoadSheet::RampWeight);
    in.takeoffWeight = sheet.fieldText(LoadSheet::TakeoffWeight);
    in.enrouteFuel = sheet.fieldText(LoadSheet::EnrouteFuel);
    in.landingWeight = sheet.fieldText(LoadSheet::LandingWeight);
    for (int i = 0; i < m_passengers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_passengers->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            in.removed.push_back(
                {row->text(1), row->text(2), row->text(3), row->text(4), row->text(5)});
    }

    const auto refuse = [this](const QString& why) {
        m_light->setState(StatusLight::State::Failed);
        prompt().message(this, Prompt::Icon::Exclamation, windowTitle(),
                         tr("The report was not sent. %1").arg(why));
    };
    const BaggageReport report = buildBaggageReport(in);
    if (report.problem)
        return refuse(*report.problem);
    const ReportRecipients recipients = reportRecipients(m_rs3, in.pic, in.sic, in.lineCrew);
    if (recipients.problem)
        return refuse(*recipients.problem);
    sendWithSettings(*settings, recipients.to, recipients.bcc, QString::fromLatin1(kReportSubject),
                     report.body);
}

void MainWindow::connectGroupEmail() {
    GlobalEmailFrames& f = *m_emailFrames;
    connect(m_email, &QPushButton::clicked, this, &MainWindow::onEmailReport);
    for (QCheckBox* box : f.groups)
        connect(box, &QCheckBox::clicked, this, &MainWindow::onFilterChecked);
    connect(f.specificStation, &QCheckBox::clicked, this, &MainWindow::onFilterChecked);
    connect(f.specificAircraft, &QRadioButton::clicked, this,
            [this] { onAircraftFilterClicked(1); });
    connect(f.anyAircraft, &QRadioButton::clicked, this, [this] { onAircraftFilterClicked(2); });
    connect(f.send, &QPushButton::clicked, this, &MainWindow::sendGroupEmail);
    connect(f.cancel, &QPushButton::clicked, this, &MainWindow::closeGroupEmail);
}

void MainWindow::onFilterChecked() {
    GlobalEmailFrames& f = *m_emailFrames;
    const bool pilots = f.groups[0]->isChecked() || f.groups[1]->isChecked();
    f.anyAircraft->setEnabled(pilots);
    f.specificAircraft->setEnabled(pilots);
    f.specificStation->setEnabled(f.groups[2]->isChecked());
    f.station->setVisible(f.specificStation->isChecked());
}

void MainWindow::onAircraftFilterClicked(int index) {
    QComboBox* types = m_emailFrames->aircraftType;
    types->clear();
    if (index == 2) {
        types->hide();
        return;
    }
    // Slots the fleet does not fill hold the empty text, which is offered once as well.
    for (int slot = 0; slot < FleetSlots::kCount - 1; ++slot) {
        const QString& type = m_fleet.FleetType[size_t(slot)];
        if (types->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            types->addItem(type);
    }
    types->show();
}

void MainWindow::sendGroupEmail() {
    GlobalEmailFrames& f = *m_emailFrames;
    const QString subject = f.subject->text();
    const QString message = f.message->toPlainText();
    if (subject.isEmpty() || message.isEmpty()) {
        prompt().message(this, Prompt::Icon::None, QStringLiteral("Missing Subject or Message"),
                         QStringLiteral("Enter a Subject and Message"));
        return;
    }
    const std::optional<MailSettings> settings = usableMailSettings();
    if (!settings)
        return;
    GroupFilter filter;
    filter.pic = f.groups[0]->checkState() == Qt::Checked;
    filter.sic = f.groups[1]->checkState() == Qt::Checked;
    filter.lineCrew = f.groups[2]->checkState() == Qt::Checked;
    filter.operations = f.groups[3]->checkState() == Qt::Checked;
    filter.specificAircraft = f.specificAircraft->isChecked();
    filter.aircraftType = f.aircraftType->currentText();
    filter.specificStation = f.specificStation->checkState() == Qt::Checked;
    filter.station = f.station->text();
    // One refused address does not stop the walk; the agent is told afterwards who did not get
    // the message, and the light stays red even when the last one went out.
    QStringList failed;
    for (const size_t index : groupRecipients(m_rs3, filter)) {
        const QString& address = m_rs3[index].Email;
        if (const Status sent = sendWithSettings(*settings, address, QString(), subject, message);
            !sent)
            failed.append(tr("%1: %2").arg(address, sent.error));
    }
    if (failed.isEmpty())
        return;
    m_light->setState(StatusLight::State::Failed);
    m_light->setToolTip(tr("Not sent to: %1").arg(failed.join(QStringLiteral("; "))));
    prompt().message(this, Prompt::Icon::Exclamation, windowTitle(),
                     tr("The message was not sent to:\n%1").arg(failed.join(u'\n')));
}

void MainWindow::closeGroupEmail() {
    m_emailFrames->contentFrame->hide();
    m_emailFrames->filterFrame->hide();
    m_personnelFrame->buttons[3]->setEnabled(true);
}

} // namespace volantix
