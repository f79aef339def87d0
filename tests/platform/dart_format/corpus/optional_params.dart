void f(int a, [int b = 2, int c = 3]) {}
void g({required int a, int b = 1}) {}
