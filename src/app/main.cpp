// Tav: chooses the front end.
int main() { return 0; }
