// The engine and the job data linked whole, and nothing else: a reference
// from any of their files into the screens, the devices or a host leaves a
// symbol undefined, and this program does not build.
int main() { return 0; }
