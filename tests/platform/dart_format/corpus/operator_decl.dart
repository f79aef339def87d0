class V {
V operator +(V o) => this;
bool operator ==(Object o) => true;
}
