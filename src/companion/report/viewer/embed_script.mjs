// Writes the bundled view script into a C++ source as an array of bytes, so
// that `vardo` carries it and every report opens without a network. A
// "</script" in the bundle would end the report's script element early: it
// is written "<\/script", which means the same in a string and a pattern.
import { readFileSync, writeFileSync } from "node:fs";

const [input, output] = process.argv.slice(2);
const script = readFileSync(input, "utf8").replaceAll("</script", "<\\/script");
const bytes = Buffer.from(script, "utf8");
const lines = [];
for (let i = 0; i < bytes.length; i += 24) lines.push(Array.from(bytes.subarray(i, i + 24)).join(","));
writeFileSync(
  output,
  `// Generated at build time from the bundled view script; not to be edited.
#include "companion/report/viewer_script.h"

namespace {

constexpr char Bundle[] = {
${lines.join(",\n")},
0};

}  // namespace

std::string_view ViewerScript() { return {Bundle, sizeof Bundle - 1}; }
`,
);
