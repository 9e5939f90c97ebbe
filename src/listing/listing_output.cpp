#include "listing/listing_output.h"

#include "common/program_globals.h"

ListingOutput Listing;
const GlobalReset ListingReset{Listing};

void ListText(const std::string& text)
{
    if (Listing.Text != nullptr) Listing.Text(text);
}
