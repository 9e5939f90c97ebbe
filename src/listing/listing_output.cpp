#include "listing/listing_output.h"

ListingOutput Listing;

void ListText(const std::string& text)
{
    if (Listing.Text != nullptr) Listing.Text(text);
}
