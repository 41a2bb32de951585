#pragma once
#include <QString>

// A latitude and a longitude, normalised when made: the latitude clamped into
// [-90, 90], the longitude wrapped into [-180, 180) (180 becomes -180, 190 becomes
// -170). A value that is no number counts as 0.
struct CoordinatePair
{
    double latitude = 0.0;
    double longitude = 0.0;

    static CoordinatePair make(double latitude, double longitude);
    // Texts as the backend stores them; text that does not read as a number counts as 0.
    static CoordinatePair fromText(const QString &latitude, const QString &longitude);

    // Decimal texts as the backend takes them ("0.0", "33.3152").
    QString latitudeText() const;
    QString longitudeText() const;

    bool operator==(const CoordinatePair &) const = default;
};
