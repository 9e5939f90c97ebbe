// A model's JSON text parsed with every object's keys watched: JSON leaves a
// key given twice to the reader, and the parser keeps the last, so that
// {"program":"pin2d","program":"rigid3d"} would quietly be a rigid3d job.
// The keys are watched in a pass of their own over the text, which builds
// nothing; the parser's callback would do it in one pass, but it looks
// through the whole of an array at the end of each of its elements, which
// a model of many thousand members cannot afford.
#include <string>
#include <vector>

#include "companion/model/job_model.h"

namespace {

using Json = nlohmann::json;

// An object or array open in the text: where it stands in its parent (the
// key or the place), and the keys it has had or the elements it has counted.
struct Open {
    std::string key;
    size_t place = 0;
    bool inObject = false;
    bool object = false;
    std::vector<std::string> keys;   // a few per object: a list beats a set
    size_t elements = 0;
};

class KeyWatch final : public nlohmann::json_sax<Json> {
public:
    // The path of the first key given twice; empty when none was.
    const std::string& Twice() const { return twice_; }

    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    bool start_object(size_t) override { return Push(true); }
    bool start_array(size_t) override { return Push(false); }
    bool end_object() override { return Pop(); }
    bool end_array() override { return Pop(); }
    bool key(string_t& key) override
    {
        Open& object = open_.back();
        if (twice_.empty())
            for (const std::string& seen : object.keys)
                if (seen == key) twice_ = Path() + key;
        object.keys.push_back(key);
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<Open> open_;
    std::string twice_;

    // A value begins under the innermost open one; its place is counted.
    bool Element()
    {
        if (!open_.empty() && !open_.back().object) ++open_.back().elements;
        return true;
    }

    bool Push(bool object)
    {
        Open next;
        next.object = object;
        if (!open_.empty()) {
            const Open& parent = open_.back();
            next.inObject = parent.object;
            if (parent.object) next.key = parent.keys.back();
            else next.place = parent.elements;
        }
        Element();
        open_.push_back(std::move(next));
        return true;
    }

    bool Pop()
    {
        open_.pop_back();
        return true;
    }

    // The path of the innermost open object, with a trailing "/" unless it
    // is the model itself.
    std::string Path() const
    {
        std::string path;
        for (size_t k = 1; k < open_.size(); ++k)
            path += (open_[k].inObject ? open_[k].key : std::to_string(open_[k].place)) + "/";
        return path;
    }
};

}  // namespace

bool ParseModelText(const std::string& text, nlohmann::json& model, std::string& refusal)
{
    KeyWatch watch;
    if (!Json::sax_parse(text, &watch)) {
        refusal = "not JSON";
        return false;
    }
    if (!watch.Twice().empty()) {
        refusal = watch.Twice() + ": given twice";
        return false;
    }
    model = Json::parse(text, nullptr, false);
    if (model.is_discarded()) {
        refusal = "not JSON";
        return false;
    }
    return true;
}
