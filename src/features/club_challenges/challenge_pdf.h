#pragma once
// The printed forms of the challenge screens: the report of one challenge or
// of a whole season (awards and ranked results), and certificates for the
// three best of a challenge. Gathers and ranks; the PDF service lays out.
#include <QFuture>
#include <QWidget>

#include "core/pdf/pdf_documents.h"
#include "features/club_challenges/challenge_widgets.h"

namespace kx::clubchallenges {

class ChallengePdf {
 public:
  ChallengePdf() = delete;
  // What goes to the PDF service, for the tests.
  static PdfChallengeReportArgs challengeArgs(providers::ProviderContainer& c, const db::ClubChallenge& challenge);
  static PdfChallengeReportArgs seasonArgs(providers::ProviderContainer& c, const db::ClubChallengeSeason& season);
  // None when the challenge has no scores.
  static std::optional<PdfChallengeCertificateArgs> certificateArgs(providers::ProviderContainer& c,
                                                                    const db::ClubChallenge& challenge);

  static QFuture<void> exportChallenge(QWidget* context, providers::ProviderContainer& c,
                                       const db::ClubChallenge& challenge);
  static QFuture<void> exportSeason(QWidget* context, providers::ProviderContainer& c,
                                    const db::ClubChallengeSeason& season);
  // Nothing happens without scores.
  static QFuture<void> exportCertificates(QWidget* context, providers::ProviderContainer& c,
                                          const db::ClubChallenge& challenge);
};

}  // namespace kx::clubchallenges
