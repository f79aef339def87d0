// leading comment
class A {
// inside
int? a; // trailing

// before b
int? b;
}
