/// A documented class.
class A {
/// The value.
int? value;
}
